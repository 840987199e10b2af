// Moving platforms and timed blocks.
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/objects/MapObjectMoving.h"
#include "world/objects/MapObjectYoku.h"

namespace zev {
namespace {

class PlatformsTest : public test::ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Platforms");
        }
    }

    MapObjectMoving* platform(int id) const { return object<MapObjectMoving>(id); }
    MapObjectYoku* timed(int id) const { return object<MapObjectYoku>(id); }
};

TEST_F(PlatformsTest, APlatformStartsWhereItsSpawnSaysAndGoesItsDirection)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    // Down by default, from the top of the track.
    EXPECT_EQ(AXIS_VERTICAL, platform(2)->axis);
    EXPECT_EQ(sf::Vector2f(176.f, 44.f), platform(2)->body.position);
    EXPECT_EQ(sf::Vector2f(0.f, 50.f), platform(2)->body.velocity);
    // Up with Spawn 0: from the bottom end, going up.
    EXPECT_EQ(sf::Vector2f(216.f, 132.f), platform(3)->body.position);
    EXPECT_EQ(sf::Vector2f(0.f, -50.f), platform(3)->body.velocity);
    // A 16-pixel platform on a 96-pixel track from x 8.
    EXPECT_FLOAT_EQ(16.f, platform(4)->rangeMin);
    EXPECT_FLOAT_EQ(96.f, platform(4)->rangeMax);
    EXPECT_FLOAT_EQ(56.f, platform(4)->body.position.x) << "Spawn 0.5 is the track's centre";
    const sf::Vector2f standing = platform(5)->body.position;
    EXPECT_EQ(sf::Vector2f(248.f, 68.f), standing) << "a quarter of the way down";
    play(50);
    EXPECT_EQ(standing, platform(5)->body.position) << "Speed 0 stays at its spawn point";
    EXPECT_EQ(0, problemLines()) << logText();
}

TEST_F(PlatformsTest, APlatformOvershootingAnEndComesBackByAsMuch)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    MapObjectMoving* moving = platform(4);
    moving->body.position.x = 95.f;
    moving->body.velocity = sf::Vector2f(100.f, 0.f);
    play(1);
    EXPECT_FLOAT_EQ(95.f, moving->body.position.x) << "97 mirrored at 96";
    EXPECT_FLOAT_EQ(-100.f, moving->body.velocity.x);

    // Far past both ends in one step it still lands inside.
    moving->body.position.x = 95.f;
    moving->body.velocity = sf::Vector2f(1e7f, 0.f);
    play(1);
    EXPECT_GE(moving->body.position.x, 16.f);
    EXPECT_LE(moving->body.position.x, 96.f);
}

TEST_F(PlatformsTest, APlatformCarriesWhatStandsOnItBothWays)
{
    MapObjectMoving* moving = platform(1);
    EXPECT_EQ(sf::FloatRect(64.f, 200.f, 32.f, 8.f), moving->body.rect) << "the middle of its track";
    Character* rider = addPlayer({64.f, 184.f, 32.f, 16.f});
    play(3);
    ASSERT_TRUE(rider->physics.onGround);
    const float offset = rider->physics.position.x - moving->body.position.x;
    float leftmost = 1000.f;
    float rightmost = 0.f;
    play(100, [&](int) {
        EXPECT_NEAR(offset, rider->physics.position.x - moving->body.position.x, 2.01f);
        leftmost = std::min(leftmost, rider->physics.position.x);
        rightmost = std::max(rightmost, rider->physics.position.x);
    });
    EXPECT_TRUE(rider->physics.onGround);
    EXPECT_NEAR(64.f, rightmost - leftmost, 3.f) << "carried from end to end of a 96-pixel track";
    moving->onLanded(rider->physics);
    host.map->reset();
    EXPECT_TRUE(moving->carried.empty()) << "a reset forgets who stood on it";
}

TEST_F(PlatformsTest, ATimedBlockComesAndGoesOnItsRhythm)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    MapObjectYoku* block = timed(6);
    takeSounds();
    EXPECT_TRUE(block->active && block->solid) << "a negative offset starts it present";
    EXPECT_EQ(block->sprite->animator.last, block->sprite->animator.frame) << "shown complete";
    std::vector<int> changes;
    bool present = block->active;
    play(260, [&](int frame) {
        if (block->active != present) {
            present = block->active;
            changes.push_back(frame);
        }
        EXPECT_EQ(block->active, hasEdges(block)) << frame;
    });
    // Gone after 1 s, back 1 s later, gone 2 s after that, back 1 s later.
    ASSERT_EQ(4u, changes.size());
    EXPECT_NEAR(50, changes[0], 1);
    EXPECT_NEAR(100, changes[1], 2);
    EXPECT_NEAR(200, changes[2], 3);
    EXPECT_NEAR(250, changes[3], 4);
}

TEST_F(PlatformsTest, AReturningBlockPushesOnlyThePlayerOutTheShorterWayOfItsAxis)
{
    Character* player = addPlayer({318.f, 160.f, 12.f, 16.f}, "Flyer");
    Character* enemy = addEnemy({296.f, 224.f, 16.f, 16.f});
    MapObjectYoku* sideways = timed(7);
    MapObjectYoku* upright = timed(8);
    MapObjectYoku* floorBlock = timed(6);

    // Overlapping the left quarter of a block at x 320..336.
    player->physics.position = sf::Vector2f(321.f, 165.f);
    player->physics.updateRect();
    sideways->active = false;
    sideways->phase.left = 0.f;
    frameTimer->advance(frameStep);
    takeSounds();
    sideways->tick();
    EXPECT_TRUE(sideways->active);
    EXPECT_EQ(std::vector<std::string>{"Yoku"}, takeSounds()) << "back, with its sound";
    EXPECT_EQ(0, sideways->sprite->animator.frame) << "its arrival plays from the first frame";
    EXPECT_FLOAT_EQ(320.f, player->physics.rect.left + player->physics.rect.width)
        << "its right side on the block's left";
    EXPECT_FLOAT_EQ(165.f, player->physics.position.y);

    player->physics.position = sf::Vector2f(351.f, 165.f);
    player->physics.updateRect();
    upright->active = false;
    upright->phase.left = 0.f;
    upright->tick();
    EXPECT_FLOAT_EQ(160.f, player->physics.rect.top + player->physics.rect.height) << "up onto it, the shorter way";
    EXPECT_FLOAT_EQ(351.f, player->physics.position.x);

    // An enemy inside a block that comes back stays inside it.
    const sf::Vector2f inside(308.f, 232.f);
    enemy->physics.position = inside;
    enemy->physics.updateRect();
    floorBlock->active = false;
    floorBlock->phase.left = 0.f;
    floorBlock->tick();
    EXPECT_EQ(inside, enemy->physics.position);
}

TEST_F(PlatformsTest, ABlockReturningAroundAnEnemyEndsTheFrame)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    Character* enemy = addEnemy({300.f, 224.f, 16.f, 16.f});
    MapObjectYoku* block = timed(6);
    play(60);
    ASSERT_FALSE(block->active);
    enemy->teleport(block->body.rect);
    int frames = 0;
    play(60, [&](int) { ++frames; });
    EXPECT_EQ(60, frames);
    EXPECT_TRUE(block->active);
}

} // namespace
} // namespace zev
