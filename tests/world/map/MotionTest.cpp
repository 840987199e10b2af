/*
 * Checks how the map moves a character through one frame. The tests cover one-pixel sub-steps,
 * clamped velocity, the bound on contact resolutions, crushing, death segments, and ray casts
 * against level geometry and object edges. Each test starts on an empty 96 × 54 map of 16 px tiles
 * (1536 × 864 px) and adds physics segments straight into its grid. A floating player with zero
 * acceleration moves only by the velocity a test sets. moveOnce runs one stepper frame that calls
 * moveCharacter on the player, and the TestController's contact list shows how many resolutions
 * ran.
 */
#include "support/WorldFixture.h"
#include "world/physics/PhysicsGrid.h"

#include <string>

namespace zev {
namespace {

using test::FrameStepper;
using test::SolidBox;
using test::TestController;

class MotionTest : public test::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        loadEmptyMap();
    }

    void loadEmptyMap()
    {
        loadText(R"({"width": 96, "height": 54, "tilewidth": 16, "tileheight": 16, "tilesets": [], "layers": []})");
    }

    PhysicsSegment* addSegment(PhysicsKindValue kind, sf::Vector2f a, sf::Vector2f b)
    {
        PhysicsGrid* grid = host.map->physics;
        grid->segments.push_back(new PhysicsSegment(kind, a, b, sf::Vector2f(0.f, 0.f)));
        // The grid is rebuilt after each segment is appended, at the empty map's 1536 × 864 px
        // size, so the new segment takes part in lookups.
        grid->build(sf::Vector2i(1536, 864));
        return grid->segments.back();
    }

    // A player floating in place, so only the test's velocity moves it.
    Character* floatingPlayer(sf::Vector2f centre)
    {
        // A 12 × 16 rect centred on the point: left = x − 6, top = y − 8.
        Character* player = addPlayer({centre.x - 6.f, centre.y - 8.f, 12.f, 16.f});
        player->physics.position = centre;
        player->physics.acceleration = sf::Vector2f(0.f, 0.f);
        player->physics.updateRect();
        return player;
    }

    void moveOnce(int64_t step = FrameStepper::sixtieth)
    {
        FrameStepper stepper(input, FrameStepper::stepperSamples, step);
        stepper.run(1, test::holdNothing, [this](int) { host.map->moveCharacter(host.player); });
    }
};

// A death segment through the body is reported and never pushes, so without
// a controller that kills, each sub-step stops at the resolution limit.
TEST_F(MotionTest, SubStepsMoveAtMostOnePixelAndResolutionsAreBounded)
{
    // 256 px/s over a 31250 step moves 8 px, from 200 to 208. The death segment never clears, so
    // each of the 8 one-pixel sub-steps spends the full resolution budget.
    Character* player = floatingPlayer({200.f, 200.f});
    addSegment(PHYS_DEATH, {0.f, 200.f}, {1500.f, 200.f});
    player->physics.velocity = sf::Vector2f(256.f, 0.f);
    moveOnce(31250);
    EXPECT_EQ(sf::Vector2f(208.f, 200.f), player->physics.position);
    EXPECT_EQ(static_cast<size_t>(8 * Map::maxResolutions), playerControl->contacts.size()) << "8 sub-steps of 1 pixel";

    playerControl->contacts.clear();
    // A near-zero velocity still gets one sub-step, and that sub-step spends the budget once.
    player->physics.velocity = sf::Vector2f(0.0005f, 0.f);
    moveOnce();
    EXPECT_EQ(static_cast<size_t>(Map::maxResolutions), playerControl->contacts.size()) << "at rest: one sub-step";
}

TEST_F(MotionTest, VelocitiesAreClampedBeforeTheyMoveAnything)
{
    Character* player = floatingPlayer({700.f, 400.f});
    // Each axis is clamped to ±2000 before moving, and 2000 × 31250 / 1000000 = 62.5 px.
    player->physics.velocity = sf::Vector2f(3000.f, -2500.f);
    moveOnce(31250);
    EXPECT_EQ(sf::Vector2f(2000.f, -2000.f), player->physics.velocity);
    EXPECT_NEAR(700.f + 62.5f, player->physics.position.x, 0.01f);
    EXPECT_NEAR(400.f - 62.5f, player->physics.position.y, 0.01f);
}

TEST_F(MotionTest, ABodyStandingOnAFloorLandsEveryFrame)
{
    // The floor is at y = 300. A 16 px body whose top is at 284 has its centre at 292, resting on
    // the floor from the first frame.
    addSegment(PHYS_SOLID, {0.f, 300.f}, {1500.f, 300.f});
    Character* player = addPlayer({200.f, 284.f, 16.f, 16.f});
    int landed = 0;
    play(20, [&](int) { landed += player->physics.onGround ? 1 : 0; });
    EXPECT_EQ(20, landed);
    EXPECT_FLOAT_EQ(292.f, player->physics.position.y);
}

// A body wedged between walls closer together than its width is pushed back
// and forth; the motion still ends.
TEST_F(MotionTest, AWedgedBodyEndsItsMotion)
{
    // The walls at x = 100 and 108 are 8 px apart, narrower than the 12 px body centred at 104.
    floatingPlayer({104.f, 200.f});
    addSegment(PHYS_SOLID, {100.f, 0.f}, {100.f, 800.f});
    addSegment(PHYS_SOLID, {108.f, 800.f}, {108.f, 0.f});
    play(3);
    EXPECT_LE(playerControl->contacts.size(), static_cast<size_t>(3 * Map::maxResolutions));
    EXPECT_GT(playerControl->contacts.size(), 0u);
}

// Only the player dies wedged, and only with a moving or timed block among
// what pushes it and no free place close by across the push: a box that
// cannot crush, or an enemy, keeps the bounded wedge above, and a player
// still held when the budget is spent by a block ending 3 pixels into it is
// moved below the block.
TEST_F(MotionTest, APlayerWedgedByABlockIsCrushed)
{
    struct Case {
        const char* what;
        uint8_t team;
        bool byBlock;
        // A death segment that the test's controller does not die on: a
        // contact that no push clears.
        bool contactLeft;
        // Where the block ends below; the player's top is at 192.
        float blockBottom;
        bool crushed;
    };
    // The player's body spans x 98–110 and y 192–208, so the box starting at x = 108 overlaps it
    // by 2 px.
    const Case cases[] = {
        {"a player between a wall and a block",                    Character::playerTeam, true,  false, 800.f, true },
        {"a player between a wall and a box",                      Character::playerTeam, false, false, 800.f, false},
        {"an enemy between a wall and a block",                    Character::enemyTeam,  true,  false, 800.f, false},
        {"a player in contact when the budget is spent",           Character::playerTeam, true,  true,  800.f, true },
        {"a player in contact when the budget is spent, no block", Character::playerTeam, false, true,  800.f, false},
        {"the budget spent by a block ending 3 px into it",        Character::playerTeam, true,  true,  195.f, false},
    };
    for (const Case& c : cases) {
        loadEmptyMap();
        const bool enemy = c.team == Character::enemyTeam;
        // In the enemy case the player is parked at x = 300, clear of the wedge, and the enemy
        // takes its place at x 98–110.
        Character* wedged = floatingPlayer(enemy ? sf::Vector2f(300.f, 200.f) : sf::Vector2f(104.f, 200.f));
        if (enemy) {
            wedged = addEnemy({98.f, 192.f, 12.f, 16.f});
            wedged->physics.acceleration = sf::Vector2f(0.f, 0.f);
        }
        // A height of 195 ends the box 3 px below the player's top at 192.
        SolidBox* box = new SolidBox(&host, 1, {108.f, 0.f, 40.f, c.blockBottom});
        box->crushing = c.byBlock;
        host.map->objects.push_back(box);
        if (c.contactLeft) {
            // The short death segment lies inside the body's left side, giving a contact that no
            // push removes.
            addSegment(PHYS_DEATH, {99.f, 200.f}, {101.f, 200.f});
        } else {
            addSegment(PHYS_SOLID, {100.f, 0.f}, {100.f, 800.f});
        }
        const int deaths = progress->deaths;
        play(1);
        EXPECT_FALSE(static_cast<TestController*>(wedged->ai)->contacts.empty()) << c.what;
        EXPECT_EQ(!c.crushed, wedged->alive) << c.what;
        EXPECT_EQ(c.crushed ? 1 : 0, progress->deaths - deaths) << c.what;
        // Only a block that ends inside the body leaves the player placed with its top on the
        // block's bottom.
        if (c.blockBottom < 800.f) {
            EXPECT_NEAR(c.blockBottom, wedged->physics.rect.top, 0.01f) << c.what << ": moved below the block";
        }
    }
}

TEST_F(MotionTest, ADeathSegmentKillsThePlayerInTheMiddleOfItsMotion)
{
    Character* player = floatingPlayer({200.f, 200.f});
    playerControl->killOnDeath = true;
    // The body's right edge is at 206, and 600 px/s over a sixtieth is 10 px, so the motion
    // crosses the segment at 210.
    addSegment(PHYS_DEATH, {210.f, 0.f}, {210.f, 400.f});
    player->physics.velocity = sf::Vector2f(600.f, 0.f);
    player->physics.water = 5.f;
    moveOnce();
    EXPECT_FALSE(player->alive);
    EXPECT_EQ(1u, playerControl->contacts.size());
    EXPECT_LT(player->physics.position.x, 210.f) << "the rest of the frame's motion is skipped";
    EXPECT_EQ(5.f, player->physics.water) << "and so is the end step";

    // Enemies do not see death segments.
    Character* enemy = addEnemy({196.f, 300.f, 12.f, 16.f});
    enemy->physics.acceleration.y = 0.f;
    enemy->physics.velocity = sf::Vector2f(600.f, 0.f);
    host.map->moveCharacter(enemy);
    EXPECT_TRUE(enemy->alive);
    EXPECT_GT(enemy->physics.position.x, 210.f);
}

TEST_F(MotionTest, TouchingAnAliveEnemyKillsThePlayerOnly)
{
    Character* player = floatingPlayer({200.f, 200.f});
    Character* enemy = addEnemy({198.f, 190.f, 12.f, 16.f});
    enemy->physics.acceleration.y = 0.f;
    enemy->die();
    // The two bodies overlap. Resolving contacts for the player kills it only while the enemy is
    // alive.
    host.map->resolveContacts(player);
    EXPECT_TRUE(player->alive) << "a dead enemy kills nobody";
    enemy->spawn();
    enemy->physics.acceleration.y = 0.f;
    host.map->resolveContacts(enemy);
    EXPECT_TRUE(player->alive) << "contacts are resolved for the player team only";
    host.map->resolveContacts(player);
    EXPECT_FALSE(player->alive);
    EXPECT_TRUE(enemy->alive);
}

TEST_F(MotionTest, CharactersOffTheViewNeitherMoveNorFall)
{
    floatingPlayer({200.f, 200.f});
    // At (1400, 700) the enemy lies well outside a view around the player at (200, 200).
    Character* enemy = addEnemy({1400.f, 700.f, 12.f, 16.f});
    const sf::Vector2f before = enemy->physics.position;
    play(10);
    EXPECT_EQ(before, enemy->physics.position);
}

TEST_F(MotionTest, WalkingIntoASolidObjectStops)
{
    Character* player = addPlayer({100.f, 284.f, 16.f, 16.f});
    addSegment(PHYS_SOLID, {0.f, 300.f}, {1500.f, 300.f});
    SolidBox* box = new SolidBox(&host, 1, {140.f, 268.f, 32.f, 32.f});
    host.map->objects.push_back(box);
    playerControl->walkDirection = 1;
    play(60);
    // 134 is the box's left edge at 140 less half of the 12 px body width.
    EXPECT_FLOAT_EQ(134.f, player->physics.position.x) << "flush against the box's left edge";
    EXPECT_EQ(0.f, player->physics.velocity.x);
    EXPECT_FALSE(player->physics.walking);
}

// A ray of zero width on a column boundary (or zero height on a row one)
// still meets the level geometry there.
TEST_F(MotionTest, RaysMeetGeometryOnCellBoundariesAndObjectEdges)
{
    // 384 = 24 × 16 is a column boundary and 288 = 18 × 16 is a row boundary.
    floatingPlayer({200.f, 200.f});
    PhysicsSegment* floor = addSegment(PHYS_SOLID, {300.f, 200.f}, {500.f, 200.f});
    addSegment(PHYS_SOLID, {200.f, 250.f}, {200.f, 400.f});
    addSegment(PHYS_PLATFORM, {600.f, 0.f}, {600.f, 400.f});
    struct Case {
        const char* what;
        Segment ray;
        bool hits;
        sf::Vector2f end;
    };
    // A hit trims the ray's end to the hit point, and a miss leaves it where it was. The shot mask
    // lets rays pass through platforms.
    const Case cases[] = {
        {"down a column boundary", Segment({384.f, 100.f}, {384.f, 300.f}), true,  {384.f, 200.f}},
        {"along a row boundary",   Segment({100.f, 288.f}, {300.f, 288.f}), true,  {200.f, 288.f}},
        {"through a platform",     Segment({550.f, 100.f}, {650.f, 100.f}), false, {650.f, 100.f}},
    };
    // Each case is copied because the cast rewrites the ray's end.
    for (Case c : cases) {
        sf::Vector2f normal;
        EXPECT_EQ(c.hits, host.map->findRayCollision(&c.ray, shotMask, &normal)) << c.what;
        EXPECT_EQ(c.end, c.ray.b) << c.what;
    }
    Segment down({384.f, 100.f}, {384.f, 300.f});
    sf::Vector2f normal;
    host.map->findRayCollision(&down, shotMask, &normal);
    EXPECT_EQ(floor->geometry.normal, normal);

    SolidBox* box = new SolidBox(&host, 1, {240.f, 100.f, 20.f, 20.f});
    host.map->objects.push_back(box);
    // One frame of play lists the box's edges, so the shot can meet the left edge at x = 240 and
    // count a hit on the box.
    play(1);
    Segment shot({220.f, 110.f}, {280.f, 110.f});
    EXPECT_TRUE(host.map->findRayCollision(&shot, shotMask, nullptr));
    EXPECT_EQ(sf::Vector2f(240.f, 110.f), shot.b);
    EXPECT_EQ(1, box->hits);
}

} // namespace
} // namespace zev
