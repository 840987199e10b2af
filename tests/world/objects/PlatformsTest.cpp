// Moving platforms and timed blocks.
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/objects/MapObjectMoving.h"
#include "world/objects/MapObjectYoku.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

// How far the rectangle lies inside the deepest of the solids.
float deepest(const sf::FloatRect& rect, const sf::FloatRect* first, const sf::FloatRect* last)
{
    float depth = 0.f;
    for (const sf::FloatRect* solid = first; solid != last; ++solid) {
        sf::FloatRect overlap;
        if (rect.intersects(*solid, overlap)) {
            depth = std::max(depth, std::min(overlap.width, overlap.height));
        }
    }
    return depth;
}

// Three rooms, each with its checkpoint: a lift coming down to the floor,
// a block sliding along the floor up to a pillar, and a timed block on the
// floor 8 pixels short of the map's right wall.
class CrushTest : public test::ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Crush");
        }
    }

    // How far the rectangle lies inside the map's rock: under the floor,
    // beyond its two ends, the pillar.
    static float sunk(const sf::FloatRect& rect)
    {
        const sf::FloatRect rock[] = {
            {-100.f, 240.f,  1352.f, 100.f},
            {-100.f, -100.f, 100.f,  440.f},
            {1152.f, -100.f, 100.f,  440.f},
            {640.f,  160.f,  16.f,   80.f },
        };
        return deepest(rect, std::begin(rock), std::end(rock));
    }
};

TEST_F(CrushTest, APlayerCaughtBetweenABlockAndTheRockDiesOnceAndComesBackAtTheCheckpoint)
{
    struct Case {
        const char* what;
        int checkpoint;
        // Where the player waits, standing on the rectangle's bottom.
        sf::FloatRect spot;
    };
    const Case cases[] = {
        {"a lift coming down on a player on the floor",              1, {170.f, 224.f, 12.f, 16.f} },
        {"a platform pushing the player into a wall",                3, {628.f, 224.f, 12.f, 16.f} },
        {"a timed block coming back beside a player against a wall", 5, {1140.f, 224.f, 12.f, 16.f}},
    };
    Character* player = addPlayer({20.f, 224.f, 12.f, 16.f});
    for (const Case& c : cases) {
        // Into the room, which starts afresh, and onto its checkpoint.
        player->teleport(host.map->findObjectById(c.checkpoint)->body.rect);
        play(1);
        const sf::Vector2f checkpoint = player->physics.position;
        ASSERT_EQ(checkpoint, player->start) << c.what;

        player->teleport(c.spot);
        const int deaths = progress->deaths;
        const int respawns = playerControl->respawns;
        bool wasAlive = true;
        play(200, [&](int frame) {
            if (wasAlive && !player->alive) {
                EXPECT_EQ(deaths + 1, progress->deaths) << c.what << ", frame " << frame;
            }
            wasAlive = player->alive;
            EXPECT_LE(sunk(player->physics.rect), 1.f) << c.what << ", frame " << frame;
        });
        EXPECT_EQ(deaths + 1, progress->deaths) << c.what << ": once";
        EXPECT_EQ(respawns + 1, playerControl->respawns) << c.what;
        EXPECT_TRUE(player->alive) << c.what;
        EXPECT_EQ(checkpoint, player->physics.position) << c.what << ": back at the checkpoint, and safe there";
    }
}

// An enemy under the lift is carried down into the floor as before: only
// the player is crushed.
TEST_F(CrushTest, AnEnemyUnderTheLiftIsNotCrushed)
{
    Character* player = addPlayer({48.f, 224.f, 12.f, 16.f});
    Character* enemy = addEnemy({170.f, 224.f, 12.f, 16.f});
    play(100);
    EXPECT_TRUE(enemy->alive);
    EXPECT_TRUE(player->alive);
    EXPECT_EQ(0, progress->deaths);
}

// Three rooms: a lift coming down to the floor beside a pillar, its bottom
// first meeting a head beside it less than half a pixel deep; a lift going
// up and a platform going right; three timed blocks on the floor, an upright
// one under a low ceiling, another in the open and a sideways one in the
// corner against the map's right wall.
class NudgeTest : public test::ObjectFixture {
protected:
    static constexpr int lift = 1;
    static constexpr int liftUp = 2;
    static constexpr int platform = 3;
    static constexpr int upright = 4;
    static constexpr float unchecked = -1.f;

    struct Outcome {
        const char* what;
        // Where the player waits, standing on the rectangle's bottom.
        sf::FloatRect spot;
        // What it stands on at the end, or 0.
        int standsOn;
        // Where its left side ends, or unchecked.
        float left;
    };

    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Nudge");
            player = addPlayer({20.f, 224.f, 12.f, 16.f});
        }
    }

    // How far the rectangle lies inside the map's rock: under the floor,
    // beyond its two ends, the pillar, the ceiling.
    static float sunk(const sf::FloatRect& rect)
    {
        const sf::FloatRect rock[] = {
            {-100.f, 240.f,  1352.f, 100.f},
            {-100.f, -100.f, 100.f,  440.f},
            {1152.f, -100.f, 100.f,  440.f},
            {202.f,  160.f,  16.f,   80.f },
            {840.f,  200.f,  64.f,   16.f },
        };
        return deepest(rect, std::begin(rock), std::end(rock));
    }

    // How far it lies inside a block that is there.
    float inBlocks(const sf::FloatRect& rect) const
    {
        std::vector<sf::FloatRect> blocks;
        for (const MapObject* block : host.map->objects) {
            if (block->solid && block->active) {
                blocks.push_back(block->body.rect);
            }
        }
        return deepest(rect, blocks.data(), blocks.data() + blocks.size());
    }

    // The room starts afresh with the player waiting at the spot.
    void wait(const sf::FloatRect& spot)
    {
        if (!player->alive) {
            player->spawn();
        }
        player->teleport(spot);
        host.map->reset();
    }

    Character* player = nullptr;
};

TEST_F(NudgeTest, APlayerWithAFreePlaceCloseByIsMovedThereAndLives)
{
    const Outcome cases[] = {
        {"a rider of a lift going down",                               {170.f, 160.2f, 12.f, 16.f}, lift,     unchecked},
        {"a rider of a lift going up",                                 {554.f, 224.f, 12.f, 16.f},  liftUp,   unchecked},
        {"a rider of a platform going right",                          {410.f, 144.f, 12.f, 16.f},  platform, unchecked},
        {"a bystander beside a lift",                                  {140.f, 224.f, 12.f, 16.f},  0,        140.f    },
        {"a bystander 0 px under a lift's edge",                       {148.f, 224.f, 12.f, 16.f},  0,        148.f    },
        {"a bystander 0.5 px under a lift's edge",                     {148.5f, 224.f, 12.f, 16.f}, 0,        148.f    },
        {"a bystander 1 px under a lift's edge",                       {149.f, 224.f, 12.f, 16.f},  0,        148.f    },
        {"a bystander 2 px under a lift's edge",                       {150.f, 224.f, 12.f, 16.f},  0,        148.f    },
        {"a bystander 3 px under a lift's edge",                       {151.f, 224.f, 12.f, 16.f},  0,        148.f    },
        {"a bystander 3 px inside an upright timed block's side",      {973.f, 224.f, 12.f, 16.f},  0,        976.f    },
        {"a bystander half over an upright timed block: up onto it",   {968.f, 224.f, 12.f, 16.f},  upright,  968.f    },
        {"a player in the corner in a sideways timed block: out left", {1140.f, 224.f, 12.f, 16.f}, 0,        1124.f   },
    };
    for (const Outcome& c : cases) {
        wait(c.spot);
        const int deaths = progress->deaths;
        float inRock = 0.f;
        float inBlock = 0.f;
        play(100, [&](int) {
            inRock = std::max(inRock, sunk(player->physics.rect));
            inBlock = std::max(inBlock, inBlocks(player->physics.rect));
        });
        EXPECT_TRUE(player->alive) << c.what;
        EXPECT_EQ(deaths, progress->deaths) << c.what;
        EXPECT_LE(inRock, 1.f) << c.what;
        EXPECT_LE(inBlock, 1.f) << c.what;
        const sf::FloatRect& rect = player->physics.rect;
        if (c.standsOn != 0) {
            EXPECT_NEAR(host.map->findObjectById(c.standsOn)->body.rect.top, rect.top + rect.height, 1.f) << c.what;
        }
        if (c.left != unchecked) {
            EXPECT_NEAR(c.left, rect.left, 0.01f) << c.what;
        }
    }
}

// Where no free place is close by, the player dies once where it stood, and
// it is left inside the rock in no frame.
TEST_F(NudgeTest, APlayerWithNoFreePlaceCloseByIsCrushed)
{
    const Outcome cases[] = {
        {"a player fully under a lift",                                   {170.f, 224.f, 12.f, 16.f}, 0, unchecked},
        {"a player 2 px under a lift's edge, against a pillar",           {190.f, 224.f, 12.f, 16.f}, 0, unchecked},
        {"a player half over an upright timed block under a low ceiling", {872.f, 224.f, 12.f, 16.f}, 0, unchecked},
    };
    for (const Outcome& c : cases) {
        wait(c.spot);
        const int deaths = progress->deaths;
        float inRock = 0.f;
        sf::FloatRect diedAt;
        play(100, [&](int) {
            inRock = std::max(inRock, sunk(player->physics.rect));
            if (!player->alive && progress->deaths == deaths + 1 && diedAt.width == 0.f) {
                diedAt = player->physics.rect;
            }
        });
        EXPECT_EQ(deaths + 1, progress->deaths) << c.what;
        EXPECT_LE(inRock, 1.f) << c.what;
        EXPECT_NEAR(c.spot.left, diedAt.left, 1.f) << c.what << ": crushed where it stood";
        EXPECT_NEAR(c.spot.top, diedAt.top, 1.f) << c.what << ": crushed where it stood";
    }
}

} // namespace
} // namespace zev
