// Map values no schema checks and records that are missing: each is logged
// once, and ten seconds of play end without a hang or a crash.
#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"
#include "support/ObjectFixture.h"
#include "world/effects/EffectBreak.h"
#include "world/effects/ParticleSystemSplash.h"
#include "world/effects/ParticleSystemWind.h"
#include "world/map/Selector.h"
#include "world/objects/MapObjectBreak.h"
#include "world/objects/MapObjectItem.h"
#include "world/objects/MapObjectMoving.h"
#include "world/objects/MapObjectPoints.h"
#include "world/objects/MapObjectWind.h"
#include "world/objects/MapObjectYoku.h"

namespace zev {
namespace {

class BrokenObjectsTest : public test::ObjectFixture {
protected:
    static constexpr int tenSeconds = 500;

    // Walks the player through the level for ten seconds of play, drawing
    // every frame, and counts the frames.
    int playTenSeconds(Character* player)
    {
        playerControl->walkDirection = 1;
        int frames = 0;
        play(tenSeconds, [&](int frame) {
            if (frame == tenSeconds / 2) {
                playerControl->walkDirection = -1;
            }
            if (player->physics.position.x > 360.f) {
                playerControl->walkDirection = -1;
            }
            drawMap();
            ++frames;
        });
        return frames;
    }
};

TEST_F(BrokenObjectsTest, EachBadValueAndMissingRecordIsLoggedOnceAndPlayGoesOn)
{
    start("Broken");
    Character* player = addPlayer({20.f, 224.f, 16.f, 16.f});
    EXPECT_EQ(7u, object<MapObjectWind>(2)->particles->particles.size());
    EXPECT_EQ(tenSeconds, playTenSeconds(player));

    const char* lines[] = {
        "Wind ID#1 needs a direction and a speed of at least 0",
        "Wind ID#2 needs a direction and a speed of at least 0",
        "Moving block ID#3 has a track no longer than its sprite",
        "Moving block ID#4 has a track no longer than its sprite",
        "Timed block ID#6 needs a positive Duration and Cooldown",
        "Timed block ID#7 needs a positive Duration and Cooldown",
        "Object 'Ghost' is not found",
        "Object 'NoCoin' is not found",
        "Object 'NoBlock' is not found",
        "Orphaned button ID#11",
        "Object '' is not found",
    };
    for (const char* line : lines) {
        EXPECT_EQ(1, countLines("ERR", line)) << line;
    }
    EXPECT_EQ(static_cast<int>(sizeof(lines) / sizeof(lines[0])), problemLines()) << logText();

    // The streams emit nothing after their first particles, which have
    // left; the push stays.
    for (int id : {1, 2}) {
        EXPECT_TRUE(object<MapObjectWind>(id)->particles->particles.empty()) << id;
    }
    EXPECT_EQ(sf::Vector2f(0.f, 0.f), object<MapObjectWind>(1)->push);
    EXPECT_EQ(sf::Vector2f(-10.f, 0.f), object<MapObjectWind>(2)->push);
    // The platforms with no room stay at home; the one with speed 0 as well.
    for (int id : {3, 4, 5}) {
        const MapObjectMoving* platform = object<MapObjectMoving>(id);
        EXPECT_EQ(platform->home, platform->body.position) << id;
    }
    // A timed block keeps the phase it has.
    EXPECT_TRUE(object<MapObjectYoku>(6)->active) << "came back once, then never changes";
    EXPECT_TRUE(object<MapObjectYoku>(7)->active) << "present from the start";
    // Without their records the objects keep their rectangles and still work.
    const MapObjectItem* ghost = object<MapObjectItem>(8);
    EXPECT_EQ(sf::FloatRect(20.f, 224.f, 16.f, 16.f), ghost->body.rect);
    EXPECT_FALSE(ghost->active) << "taken, setting no flag";
    EXPECT_FALSE(object<MapObjectPoints>(9)->active);
    EXPECT_EQ(1, progress->cash);
}

TEST_F(BrokenObjectsTest, ABlockWithoutASheetBreaksWithNoPieces)
{
    start("Broken");
    addPlayer({20.f, 224.f, 16.f, 16.f});
    play(1);
    MapObjectBreak* block = object<MapObjectBreak>(10);
    Segment ray({88.f, 190.f}, {88.f, 230.f});
    ASSERT_TRUE(host.map->findRayCollision(&ray, shotMask, nullptr));
    play(20);
    EXPECT_FALSE(block->active);
    ASSERT_EQ(1u, host.map->effects.size());
    const EffectBreak* pieces = dynamic_cast<EffectBreak*>(host.map->effects.back());
    ASSERT_NE(nullptr, pieces);
    EXPECT_TRUE(pieces->splash->particles.empty());
}

TEST_F(BrokenObjectsTest, WithoutTheMetaRecordsAndTheSelectorMarkObjectsStillWork)
{
    json_object_del(json_object_get_branch(dataStore->data, "Data.Game"), "Meta");
    json_object_del(json_object_get_branch(dataStore->data, "Meta.GFX.UI"), "Selector");
    services.rebuild(test::SERVICE_LOG);
    for (const char* name : {"Blocks", "Pickups", "Buttons", "Platforms"}) {
        SCOPED_TRACE(name);
        start(name);
        Character* player = addPlayer({20.f, 224.f, 16.f, 16.f});
        EXPECT_EQ(nullptr, host.map->selector->picture);
        host.map->selector->setTarget(&player->physics);
        for (MapObject* object : host.map->objects) {
            object->onLanded(player->physics);
            object->onHit();
            object->onBossFight();
        }
        EXPECT_EQ(tenSeconds, playTenSeconds(player));
        EXPECT_GT(problemLines(), 0);
    }
    // A block with no crack sheet still breaks on time.
    start("Blocks");
    addPlayer({340.f, 224.f, 16.f, 16.f});
    MapObjectBreak* block = object<MapObjectBreak>(2);
    block->onHit();
    play(16);
    EXPECT_FALSE(block->active);
    EXPECT_EQ(0, countLines("ERR", "Orphaned button ID#0"));
}

} // namespace
} // namespace zev
