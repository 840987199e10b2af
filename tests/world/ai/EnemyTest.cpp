/*
 * Tests the enemy AIs by opening a fixture room, keeping only the characters under test, and
 * stepping the map frame by frame. Lambdas passed to step record positions, ground contact,
 * velocities or played sounds along the way. The fixture supplies a still player-team target, a
 * way to move a character by hand, and the list of frames in which a shot sound played. Frame
 * counts are checked against times given in seconds at 60 frames a second, so 30 frames is half a
 * second. A case reopens the room or calls keepOnly to start over part-way through.
 */
#include "core/content/DataCharacter.h"
#include "support/CharacterFixture.h"
#include "world/ai/AIBouncer.h"
#include "world/ai/AICrawl.h"
#include "world/ai/AIJumper.h"
#include "world/physics/PhysicsGrid.h"
#include "world/weapons/Projectile.h"
#include "world/weapons/Weapon.h"

#include <cmath>
#include <iterator>

namespace zev {
namespace {

// Each enemy in a room of tests/fixtures/characters: the Ledge (a ledge from
// x 128 to 256 at y 160 over a floor at y 272) or the Hall (an empty room
// from 16 to 368 across, 16 to 272 down).
class EnemyTest : public test::CharacterFixture {
protected:
    // A still target of the player's team where the test puts it.
    Character* addTarget(const sf::Vector2f& at)
    {
        // The 16 by 16 rectangle has its corner 8 pixels up and left of at, so the box is centred
        // on the point the test gives.
        Character* target = addCharacter("Cannon", {at.x - 8.f, at.y - 8.f, 16.f, 16.f});
        // A Cannon is only the body here; switching its team to the player's is what makes the
        // enemies take it as a target.
        target->team = Character::playerTeam;
        return target;
    }

    void moveTo(Character* character, const sf::Vector2f& at)
    {
        character->physics.position = at;
        // The rectangle is rebuilt from the new position at once, so checks and collisions made
        // before the next physics step see the character where it was put.
        character->physics.updateRect();
    }

    // The frames in which a shot sound played, over the run.
    std::vector<int> shotFrames(int frames)
    {
        std::vector<int> fired;
        step(frames, test::holdNothing, [&](int frame) {
            // This counts only the current frame's sounds, because the queue is emptied at the end
            // of each frame.
            if (played("Shot") > 0) {
                fired.push_back(frame);
            }
            // Without this clear, every frame after the first shot would be recorded as a firing
            // frame.
            soundPlayer->queue.clear();
        });
        return fired;
    }
};

TEST_F(EnemyTest, ACrawlerTurnsAtTheLedgesEdgesAndOneThatMayFallOnlyAtWalls)
{
    open("Ledge");
    // The Ledge holds two crawlers: the first must stay on the ledge and the second may fall off
    // it.
    keepOnly({"Crawler"});
    ASSERT_EQ(2u, counting.map->characters.size());
    Character* careful = counting.map->characters[0];
    Character* faller = counting.map->characters[1];
    // The extremes start far out of range, so the first frame replaces them.
    float carefulLeft = 1e9f;
    float carefulRight = -1e9f;
    float fallerLeft = 1e9f;
    step(600, test::holdNothing, [&](int) {
        carefulLeft = std::min(carefulLeft, careful->physics.rect.left);
        carefulRight = std::max(carefulRight, careful->physics.rect.left + careful->physics.rect.width);
        fallerLeft = std::min(fallerLeft, faller->physics.rect.left);
    });
    EXPECT_NEAR(160.f, careful->physics.rect.top + careful->physics.rect.height, 0.5f) << "still on the ledge";
    // The ledge runs from 128 to 256, so these bounds allow 8 pixels of overhang at either end.
    // The next two checks require it to come within 12 pixels of each end.
    EXPECT_GT(carefulLeft, 120.f);
    EXPECT_LT(carefulRight, 264.f);
    EXPECT_LT(carefulLeft, 140.f) << "it walked the whole ledge";
    EXPECT_GT(carefulRight, 244.f);
    EXPECT_NEAR(272.f, faller->physics.rect.top + faller->physics.rect.height, 0.5f) << "down on the floor";
    EXPECT_NEAR(16.f, fallerLeft, 1.5f) << "it turned at the wall";
}

TEST_F(EnemyTest, ACrawlersProbeSeesObjectsWithoutHittingThem)
{
    open("Hall");
    keepOnly({});
    // Objects tick only in the camera's area.
    const sf::Vector2f centre(192.f, 144.f);
    // The centre of the 384 by 288 room keeps the whole Hall in view, so the box below is ticked.
    counting.map->camera->setTarget(&centre);
    // The box spans x 96 to 192 with its top at y 200. The crawler placed on it below has its
    // bottom at 184 + 16 = 200.
    test::SolidBox* box = new test::SolidBox(&counting, 50, {96.f, 200.f, 96.f, 16.f});
    counting.map->objects.push_back(box);
    Character* crawler = placeCharacter("Crawler", {128.f, 184.f, 16.f, 16.f}, R"([{"name": "Moving", "value": {}}])");
    float right = 0.f;
    step(300, test::holdNothing,
         [&](int) { right = std::max(right, crawler->physics.rect.left + crawler->physics.rect.width); });
    EXPECT_NEAR(200.f, crawler->physics.rect.top + crawler->physics.rect.height, 0.5f) << "it stays on the box";
    // The box ends at 192, so a right edge that stays under 200 means the crawler turned before
    // walking off.
    EXPECT_LT(right, 200.f);
    // The crawler's look ahead may touch the box, but the box's hit count must stay at zero.
    EXPECT_EQ(0, box->hits) << "a look ahead is no shot";
}

TEST_F(EnemyTest, AJumperStandsItsCooldownThenJumpsTowardTheTarget)
{
    open("Ledge");
    keepOnly({"Jumper"});
    Character* jumper = find("Jumper");
    // The target is at x 60, left of the jumper, so every airborne step should go left.
    addTarget({60.f, 250.f});
    std::vector<int> takeOffs;
    std::vector<int> landings;
    // Starting as on the ground lets a take-off in the very first frame still be counted.
    bool wasOnGround = true;
    bool steeredLeft = true;
    step(240, test::holdNothing, [&](int frame) {
        const bool onGround = jumper->physics.onGround;
        if (wasOnGround && !onGround) {
            takeOffs.push_back(frame);
        } else if (!wasOnGround && onGround) {
            landings.push_back(frame);
        }
        if (!onGround && jumper->physics.velocity.x > 0.f) {
            steeredLeft = false;
        }
        wasOnGround = onGround;
    });
    ASSERT_GE(takeOffs.size(), 2u);
    ASSERT_GE(landings.size(), 1u);
    EXPECT_NEAR(60, takeOffs[0], 2) << "one second of standing after the spawn";
    // At 60 frames a second, each take-off should come one second after the landing before it,
    // give or take 2 frames.
    EXPECT_NEAR(landings[0] + 60, takeOffs[1], 2) << "and one after each landing";
    EXPECT_TRUE(steeredLeft);
    EXPECT_EQ(-1, jumper->facing.x);
}

TEST_F(EnemyTest, AJumperWithoutACooldownJumpsOnEveryLanding)
{
    open("Ledge");
    keepOnly({});
    // An empty Jumping value gives the jumper no cooldown. The spawn at 300, 256 puts it on the
    // Ledge's floor, right of the target.
    Character* jumper = placeCharacter("Jumper", {300.f, 256.f, 16.f, 16.f}, R"([{"name": "Jumping", "value": {}}])");
    addTarget({60.f, 250.f});
    int takeOffs = 0;
    bool wasOnGround = true;
    step(180, test::holdNothing, [&](int) {
        takeOffs += wasOnGround && !jumper->physics.onGround ? 1 : 0;
        wasOnGround = jumper->physics.onGround;
    });
    // With no standing time, 180 frames of jump and land should take off at least three times.
    EXPECT_GE(takeOffs, 3);
}

// On a spring laid over the Hall's floor the jumper never lands: it takes
// its direction at each bounce and steers toward it from that frame on.
TEST_F(EnemyTest, ABouncingJumperSteersInTheFrameAfterEachBounce)
{
    open("Hall");
    keepOnly({});
    PhysicsGrid* grid = counting.map->physics;
    // The bounce segment lies over the Hall's floor at y 256. build must run again so the grid
    // finds the new segment.
    grid->segments.push_back(new PhysicsSegment(PHYS_BOUNCE, {16.f, 256.f}, {368.f, 256.f}, sf::Vector2f(0.f, 0.f)));
    grid->build(sf::Vector2i(384, 288));
    Character* jumper = placeCharacter("Jumper", {320.f, 200.f, 16.f, 16.f}, R"([{"name": "Jumping", "value": {}}])");
    addTarget({60.f, 100.f});
    int bounces = 0;
    std::vector<float> afterBounces;
    step(150, test::holdNothing, [&](int) {
        // Speeds are recorded from the frame after the first bounce, because bounces is only
        // raised after this check.
        if (bounces > 0) {
            afterBounces.push_back(jumper->physics.velocity.x);
        }
        bounces += jumper->physics.bounced ? 1 : 0;
        // Landing even once would break the premise that the jumper never stands.
        ASSERT_FALSE(jumper->physics.onGround);
    });
    ASSERT_GE(bounces, 2);
    for (size_t i = 0; i < afterBounces.size(); ++i) {
        // The target at x 60 lies left of the jumper, so every recorded horizontal speed must be
        // exactly minus the run speed.
        ASSERT_EQ(-jumper->runSpeed, afterBounces[i]) << "frame " << i << " after the first bounce";
    }
}

TEST_F(EnemyTest, AFloaterTurnsAtWallsAndFlyingUpOrDownFacesTheTarget)
{
    open("Hall");
    keepOnly({"Floater"});
    Character* floater = find("Floater");
    bool turned = false;
    // The floater counts as turned once any frame shows it moving left.
    step(360, test::holdNothing, [&](int) { turned = turned || floater->physics.velocity.x < 0.f; });
    EXPECT_TRUE(turned);
    EXPECT_EQ(-1, floater->facing.x);

    Character* climber =
        placeCharacter("Floater", {200.f, 100.f, 16.f, 16.f}, R"([{"name": "Moving", "value": {"Direction": "up"}}])");
    // The target is down and left of the climber, at 100 against 200. After one frame it must face
    // left, yet fly straight up at 60 pixels a second.
    addTarget({100.f, 250.f});
    step(1);
    EXPECT_EQ(-1, climber->facing.x);
    EXPECT_EQ(sf::Vector2f(0.f, -60.f), climber->physics.velocity);
}

TEST_F(EnemyTest, ACannonFiresOnItsCooldownWhetherOrNotATargetIsInView)
{
    open("Hall");
    keepOnly({"Cannon"});
    // The first shot comes in frame 29, the 30th frame, which is half a second. Each later shot
    // follows 120 frames on: 29, 149, 269.
    EXPECT_EQ((std::vector<int>{29, 149, 269}), shotFrames(300)) << "after 0.5 s, then every 2 s";
    ASSERT_FALSE(counting.map->projectiles.empty());
    // A positive vertical velocity means the last shot moves down the screen.
    EXPECT_GT(counting.map->projectiles.back()->physics.velocity.y, 0.f) << "aimed down from the ceiling";
}

TEST_F(EnemyTest, ASniperHoldsItsFireWhileNoTargetIsInView)
{
    open("Hall");
    keepOnly({"Sniper"});
    EXPECT_TRUE(shotFrames(180).empty());
    addTarget({100.f, 250.f});
    // This second run restarts frame numbering at 0, after 180 frames with no target.
    EXPECT_EQ((std::vector<int>{118}), shotFrames(130)) << "a full cooldown after the last wait without a target";

    open("Hall");
    keepOnly({"Sniper"});
    Character* target = addTarget({100.f, 250.f});
    // Its first shot is taken away before it reaches the target: a death on
    // the player's team would send the sniper back to its start.
    EXPECT_EQ((std::vector<int>{29}), shotFrames(40));
    // Clearing the shot before it lands keeps the target alive, so the cooldown runs on
    // undisturbed.
    counting.map->deleteProjectiles();
    // Forty frames have already run, so the next shot at 29 + 120 = 149 lands in frame 109 of this
    // run.
    EXPECT_EQ((std::vector<int>{109}), shotFrames(120)) << "every 2 s";
    const sf::Vector2f d = target->physics.position - find("Sniper")->physics.position;
    // The weapon's angle must equal the direction from the sniper to the target, as atan2 of the
    // difference.
    EXPECT_NEAR(std::atan2(d.y, d.x), find("Sniper")->weapon->angle, 1e-4f) << "aimed at the target";

    keepOnly({});
    target = addTarget({100.f, 250.f});
    // A sniper added with no properties has a cooldown of 0.
    addCharacter("Sniper", {300.f, 60.f, 16.f, 16.f});
    EXPECT_TRUE(shotFrames(300).empty()) << "a cooldown of 0 never fires";
}

TEST_F(EnemyTest, ABouncerDashesWhenTheTargetLinesUpAndWaitsAfterEachStop)
{
    open("Hall");
    keepOnly({"Bouncer"});
    Character* bouncer = find("Bouncer");
    AIBouncer* ai = static_cast<AIBouncer*>(bouncer->ai);
    // The diagonal of 16 by 12 is sqrt(256 + 144) = 20, and 1.5 × 20 = 30.
    EXPECT_FLOAT_EQ(30.f, ai->threshold) << "1.5 times the diagonal of 16 by 12";
    Character* target = addTarget({100.f, bouncer->physics.position.y + 30.5f});
    step(10);
    EXPECT_TRUE(ai->waiting) << "30.5 pixels off its line";
    EXPECT_EQ(0, played("Dash"));
    // Moving the target 29.5 above the bouncer brings it within the 30-pixel threshold, so the
    // dash starts.
    moveTo(target, {100.f, bouncer->physics.position.y - 29.5f});
    step(2);
    EXPECT_FALSE(ai->waiting);
    EXPECT_EQ(1, played("Dash"));
    // The target at x 100 is to the left, so the dash goes left at 200 pixels a second.
    EXPECT_EQ(sf::Vector2f(-200.f, 0.f), bouncer->physics.velocity);
    test::FrameStepper stepper(input);
    stepper.runUntil(
        test::holdNothing, 120, [&] { return ai->waiting; }, [this](int) { counting.map->update(); });
    EXPECT_EQ(DIRECTION_RIGHT, ai->direction);
    EXPECT_NEAR(24.f, bouncer->physics.position.x, 1.f) << "stopped at the left wall";
    EXPECT_EQ(1, played("Thud"));
    EXPECT_EQ(1.f, bouncer->body->sprite->scale.y) << "turned toward its way";
    // After 29 more frames it is still waiting. Two more frames pass the 30 frames of half a
    // second.
    step(29);
    EXPECT_TRUE(ai->waiting) << "half a second of waiting";
    step(2);
    EXPECT_FALSE(ai->waiting);
}

TEST_F(EnemyTest, AFollowerFliesAtItsTargetAndDriftsOnWhenItDies)
{
    open("Hall");
    keepOnly({"Follower"});
    Character* follower = find("Follower");
    Character* target = addTarget({300.f, follower->physics.position.y});
    step(30);
    // The target is level with the follower and to its right, so its velocity is pure x at 50.
    EXPECT_NEAR(50.f, follower->physics.velocity.x, 0.01f);
    EXPECT_EQ(1, follower->facing.x);
    // The dead target is also moved far away, so the follower would have to turn if it still
    // followed the target.
    target->alive = false;
    moveTo(target, {20.f, 20.f});
    const sf::Vector2f velocity = follower->physics.velocity;
    step(10);
    EXPECT_EQ(velocity, follower->physics.velocity);
}

// Exactly on its target there is no way to it: a sniper keeps its last aim
// and a follower its last course, never NaN.
TEST_F(EnemyTest, OnItsTargetASniperKeepsItsAimAndAFollowerItsCourse)
{
    open("Hall");
    keepOnly({"Sniper", "Follower"});
    Character* sniper = find("Sniper");
    Character* follower = find("Follower");
    // A known aim, velocity and facing are set so that any change made by think shows.
    sniper->aim = sf::Vector2f(0.6f, 0.8f);
    sniper->facing.x = -1;
    follower->physics.velocity = sf::Vector2f(30.f, 40.f);
    follower->facing.x = 1;
    Character* target = addTarget({100.f, 100.f});
    for (Character* enemy : {sniper, follower}) {
        // Putting the target exactly on the enemy leaves a zero-length way to it. think is called
        // directly, without a frame of physics.
        moveTo(target, enemy->physics.position);
        enemy->ai->think();
    }
    EXPECT_EQ(sf::Vector2f(0.6f, 0.8f), sniper->aim);
    EXPECT_EQ(-1, sniper->facing.x);
    EXPECT_EQ(sf::Vector2f(30.f, 40.f), follower->physics.velocity);
    EXPECT_EQ(1, follower->facing.x);
}

TEST_F(EnemyTest, ALevelerKeepsLevelAndShootsStraightAtTheTarget)
{
    open("Hall");
    keepOnly({"Leveler"});
    Character* leveler = find("Leveler");
    // The target is level with the leveler and to its left. It should hold still, aim straight
    // left and face left.
    Character* target = addTarget({60.f, leveler->physics.position.y});
    step(1);
    EXPECT_EQ(sf::Vector2f(0.f, 0.f), leveler->physics.velocity);
    EXPECT_EQ(sf::Vector2f(-1.f, 0.f), leveler->aim);
    EXPECT_EQ(-1, leveler->facing.x);
    // Raising the target to y 40 makes the leveler climb at 60 pixels a second to keep level with
    // it.
    moveTo(target, {60.f, 40.f});
    step(1);
    EXPECT_EQ(sf::Vector2f(0.f, -60.f), leveler->physics.velocity);
}

TEST_F(EnemyTest, AThrowerLobsItsShotsUpwardToItsSide)
{
    open("Hall");
    keepOnly({"Thrower"});
    Character* thrower = find("Thrower");
    // The first shot comes in frame 14, a quarter second of 15 frames. The next comes 90 frames,
    // or 1.5 s, later, in frame 104.
    EXPECT_EQ((std::vector<int>{14, 104}), shotFrames(120)) << "0.25 s, then every 1.5 s";
    // The aim (-0.447, -0.894) is (-1, -2) normalised by sqrt(5): up and to the left.
    EXPECT_NEAR(-0.447f, thrower->aim.x, 1e-3f);
    EXPECT_NEAR(-0.894f, thrower->aim.y, 1e-3f);
    EXPECT_EQ(-1, thrower->facing.x);
}

// Every kind in the Hall, and a crawler and a jumper on its floor; each is
// moved aside by hand before the player dies, so that a return shows.
TEST_F(EnemyTest, AtThePlayersDeathTheHuntersGoBackToTheirStartAndTheShotsAreGone)
{
    struct Case {
        const char* name;
        bool back;
    };
    // back marks the kinds that must return exactly to their start. The others must stay within 2
    // pixels of where they were moved.
    const Case cases[] = {
        {"Floater",  true },
        {"Sniper",   true },
        {"Bouncer",  true },
        {"Follower", true },
        {"Leveler",  true },
        {"Jumper",   true },
        {"Cannon",   false},
        {"Thrower",  false},
        {"Sentry",   false},
        {"Crawler",  false},
    };
    open("Hall");
    placeCharacter("Crawler", {64.f, 256.f, 16.f, 16.f}, R"([{"name": "Moving", "value": {"Direction": "right"}}])");
    // A Cooldown of 0 makes this jumper move before the check, so a return would show.
    placeCharacter("Jumper", {300.f, 256.f, 16.f, 16.f}, R"([{"name": "Jumping", "value": {"Cooldown": 0}}])");
    Character* hero = addHero({180.f, 240.f, 16.f, 16.f});
    std::vector<sf::Vector2f> starts;
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, find(c.name)) << c.name;
        // starts is filled in the same order as cases, so index i matches the case at i.
        starts.push_back(find(c.name)->physics.position);
    }
    // After 40 frames there must be shots in flight, so their removal at the death can be checked.
    step(40);
    ASSERT_TRUE(hero->alive);
    ASSERT_FALSE(counting.map->projectiles.empty());
    std::vector<sf::Vector2f> before;
    for (const Case& c : cases) {
        Character* enemy = find(c.name);
        // Each enemy is shifted 12 pixels right, so a return to the start differs from staying
        // put.
        moveTo(enemy, enemy->physics.position + sf::Vector2f(12.f, 0.f));
        before.push_back(enemy->physics.position);
    }
    hero->die();
    // One frame after die() is enough for the shots to vanish and the hunters to return.
    step(1);
    EXPECT_TRUE(counting.map->projectiles.empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const sf::Vector2f at = find(cases[i].name)->physics.position;
        if (cases[i].back) {
            EXPECT_EQ(starts[i], at) << cases[i].name;
        } else {
            EXPECT_NEAR(before[i].x, at.x, 2.f) << cases[i].name << " stays where it is";
            EXPECT_NEAR(before[i].y, at.y, 2.f) << cases[i].name;
        }
    }
}

TEST_F(EnemyTest, EveryKindPlaysHalfAMinuteWithTheScriptedPlayerWithoutAnError)
{
    open("Hall");
    Character* hero = addHero({40.f, 240.f, 16.f, 16.f});
    // One round takes 40 + 1 + 50 + 40 + 1 + 48 = 180 frames, three seconds. Ten rounds make the
    // half minute.
    const std::vector<test::HeldActions> round = test::script({
        {40, test::holdRight                 },
        {1,  test::holdRight | test::holdJump},
        {50, test::holdRight                 },
        {40, test::holdLeft                  },
        {1,  test::holdLeft | test::holdJump },
        {48, test::holdLeft                  }
    });
    for (int n = 0; n < 10; ++n) {
        // Drawing each frame exercises the enemies' rendering as well as their update.
        step(round, [this](int) { counting.map->draw(); });
    }
    EXPECT_GT(progress->deaths, 0) << "the enemies hit back";
    // The count of nine includes the hero, so losing any enemy makes it fall short.
    EXPECT_EQ(9u, counting.map->characters.size()) << "no enemy died";
    EXPECT_EQ(0, problemLines()) << logText();
    (void)hero;
}

} // namespace
} // namespace zev
