// The "Check" of map objects and what the base does for every kind: hidden
// by a save-game flag from the frame the flag is set, nothing outside the
// current area, and bounds of one frame centred on the Tiled rectangle.
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/objects/MapObjectDecor.h"
#include "world/objects/MapObjectItem.h"
#include "world/objects/MapObjectPoints.h"
#include "world/objects/MapObjectSolid.h"
#include "world/physics/PhysicsSegment.h"

namespace zev {
namespace {

class ObjectChecksTest : public test::ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Checks");
            player = addPlayer({20.f, 224.f, 16.f, 16.f});
        }
    }

    Character* player = nullptr;
};

TEST_F(ObjectChecksTest, AFlagShowsAndHidesObjectsInTheFrameItIsSet)
{
    MapObject* shownByFlag = object<MapObjectDecor>(2);
    MapObject* hiddenByFlag = object<MapObjectDecor>(3);
    MapObject* unchecked = object<MapObjectDecor>(4);
    ASSERT_NE(nullptr, shownByFlag);
    EXPECT_TRUE(shownByFlag->hidden) << "Value true: hidden until the flag is set";
    EXPECT_FALSE(hiddenByFlag->hidden) << "no Value: shown while the flag is not set";
    EXPECT_FALSE(unchecked->hidden);

    // The lever is an item whose flag the Checks name: taking it flips both
    // in the touch pass of that frame, before the frame is drawn.
    player->teleport(object<MapObjectItem>(5)->body.rect);
    bool sawBefore = false;
    play(1, [&](int) { sawBefore = shownByFlag->hidden; });
    EXPECT_TRUE(progress->hasFlag("Lever"));
    EXPECT_FALSE(shownByFlag->hidden);
    EXPECT_TRUE(hiddenByFlag->hidden);
    EXPECT_FALSE(unchecked->hidden) << "an object without a Check never hides";
    EXPECT_FALSE(sawBefore) << "already shown when the frame's touches are done";
    EXPECT_EQ(1, watcher.flags);

    // A reset does not look at the Check again.
    hiddenByFlag->hidden = false;
    host.map->reset();
    EXPECT_FALSE(hiddenByFlag->hidden);
    host.map->refreshObjectChecks();
    EXPECT_TRUE(hiddenByFlag->hidden);
}

TEST_F(ObjectChecksTest, HiddenObjectsAndObjectsOutsideTheAreaNeitherTickNorCollide)
{
    const MapObjectPoints* far = object<MapObjectPoints>(6);
    const MapObjectSolid* farBlock = object<MapObjectSolid>(7);
    const MapObjectSolid* hiddenBlock = object<MapObjectSolid>(8);
    const MapObjectPoints* hiddenCoin = object<MapObjectPoints>(9);
    ASSERT_TRUE(hiddenBlock->hidden && hiddenCoin->hidden);
    play(10);
    EXPECT_FLOAT_EQ(MapObjectPickup::flashPeriod, far->flash.left) << "in the other area";
    EXPECT_FLOAT_EQ(MapObjectPickup::flashPeriod, hiddenCoin->flash.left) << "hidden";
    EXPECT_FALSE(hasEdges(farBlock));
    EXPECT_FALSE(hasEdges(hiddenBlock));
    EXPECT_TRUE(hasEdges(object<MapObjectSolid>(1)));
    EXPECT_FALSE(hiddenCoin->touches(hiddenCoin->body.rect));

    // Walking into the other room makes it the current area.
    player->teleport({500.f, 224.f, 16.f, 16.f});
    host.map->camera->update();
    play(10);
    EXPECT_LT(far->flash.left, MapObjectPickup::flashPeriod);
    EXPECT_TRUE(hasEdges(farBlock));
}

TEST_F(ObjectChecksTest, ASpriteMakesTheBoundsOneFrameCentredOnTheRectangle)
{
    const MapObjectSolid* block = object<MapObjectSolid>(1);
    EXPECT_EQ(sf::FloatRect(8.f, 8.f, 16.f, 16.f), block->body.rect) << "a 16x16 frame on a 32x32 rectangle at 0, 0";
    EXPECT_EQ(sf::Vector2f(16.f, 16.f), block->body.position);
    EXPECT_EQ(Screen::frontLayer, block->sprite->layer);
    EXPECT_EQ(0, problemLines()) << logText();
}

} // namespace
} // namespace zev
