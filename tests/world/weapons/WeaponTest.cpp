/*
 * Checks weapons and shots in a bare room: the fixture opens the Hall map with no characters, and
 * its helpers launch shots straight from projectile records, add 16-pixel targets and count live
 * shots by record name. Each test either fires a Weapon or places a shot, then steps frames and
 * reads back the map's projectile list, the sounds played, the characters' alive flags and the
 * map's effects.
 */
#include "world/weapons/Weapon.h"

#include "core/app/FrameTimer.h"
#include "core/content/DataProjectile.h"
#include "core/content/DataWeapon.h"
#include "core/media/AnimatedSprite.h"
#include "support/CharacterFixture.h"
#include "world/effects/Tracer.h"
#include "world/weapons/Projectile.h"

#include <chrono>
#include <cmath>

namespace zev {
namespace {

// Shots in the Hall, an empty room from 16 to 368 across and 16 to 272 down.
class WeaponTest : public test::CharacterFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first; when it marks the test skipped, the map is never opened.
        CharacterFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        open("Hall");
        // An empty list keeps no character, so every test adds exactly the characters it needs.
        keepOnly({});
    }

    // A shot of the record, launched and in the map.
    Projectile* shoot(const char* record, const sf::Vector2f& at, const sf::Vector2f& velocity,
                      uint8_t team = Character::enemyTeam)
    {
        Projectile* shot = new Projectile(&counting, database->getProjectile(record));
        shot->team = team;
        shot->physics.position = at;
        shot->physics.velocity = velocity;
        // A shot moving left is drawn mirrored; a horizontal speed of zero leaves it unflipped.
        shot->flipped = velocity.x < 0.f;
        shot->launch();
        counting.map->projectiles.push_back(shot);
        return shot;
    }

    Character* addTarget(const sf::Vector2f& at, uint8_t team = Character::playerTeam)
    {
        // The rectangle is centred on the point: at (100, 100) it spans 92 to 108 on both axes.
        Character* target = addCharacter("Cannon", {at.x - 8.f, at.y - 8.f, 16.f, 16.f});
        target->team = team;
        return target;
    }

    size_t shotsOf(const char* record) const
    {
        size_t count = 0;
        for (const Projectile* shot : counting.map->projectiles) {
            // Names are compared by content, so fragments of another record are not counted under
            // their parent's name.
            count += std::strcmp(shot->data->name, record) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WeaponTest, ACountOfThreeFiresThreeShotsOnTopOfEachOther)
{
    Character* sentry = addCharacter("Sentry", {100.f, 100.f, 16.f, 16.f});
    Weapon weapon(&counting, sentry, database->getWeapon("Triple"));
    weapon.barrel = 4.f;
    // The aim points straight down from (100, 100), so with a barrel of 4 each shot starts at y =
    // 100 + 4 × 1 = 104.
    weapon.aim({100.f, 100.f}, {0.f, 1.f});
    weapon.fire();
    // The three shots come from one firing and make one sound.
    ASSERT_EQ(3u, counting.map->projectiles.size());
    EXPECT_EQ(1, played("Shot"));
    for (const Projectile* shot : counting.map->projectiles) {
        EXPECT_NEAR(0.f, shot->physics.velocity.x, 1e-4f);
        EXPECT_NEAR(200.f, shot->physics.velocity.y, 1e-4f);
        EXPECT_NEAR(104.f, shot->physics.position.y, 1e-4f) << "a barrel's length from the origin";
        EXPECT_EQ(sentry->team, shot->team);
    }
}

TEST_F(WeaponTest, AWeaponOfSpeedZeroLaysAStillShotABarrelAwayFacingItsAim)
{
    Character* sentry = addCharacter("Sentry", {100.f, 100.f, 16.f, 16.f});
    Weapon weapon(&counting, sentry, database->getWeapon("Still"));
    weapon.barrel = 4.f;
    // Aiming left puts the still shot at x = 100 − 4 = 96. With no velocity to go by, the shot is
    // flipped from the aim alone.
    weapon.aim({100.f, 100.f}, {-1.f, 0.f});
    weapon.fire();
    ASSERT_EQ(1u, counting.map->projectiles.size());
    const Projectile* shot = counting.map->projectiles[0];
    EXPECT_EQ(sf::Vector2f(0.f, 0.f), shot->physics.velocity);
    EXPECT_NEAR(96.f, shot->physics.position.x, 1e-4f);
    EXPECT_NEAR(100.f, shot->physics.position.y, 1e-4f);
    EXPECT_TRUE(shot->flipped);
}

TEST_F(WeaponTest, OneShotAnUpdateHoweverManyPeriodsPassedAndNoneForANegativeCooldown)
{
    Character* sentry = addCharacter("Sentry", {100.f, 100.f, 16.f, 16.f});
    // Periods far below a frame must still give one shot per update: three updates make three
    // shots in well under a second, so elapsed periods are not each fired.
    for (float period : {0.001f, 1e-9f, 1e-10f}) {
        keepOnly({"Sentry"});
        counting.map->projectiles.clear();
        Weapon weapon(&counting, sentry, database->getWeapon("Gun"));
        weapon.setCooldown(period);
        const auto start = std::chrono::steady_clock::now();
        test::FrameStepper stepper(input);
        stepper.run(3, test::holdNothing, [&](int) { weapon.update(); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << period;
        EXPECT_EQ(3u, counting.map->projectiles.size()) << period;
        // Clearing a vector of pointers frees nothing, so the test deletes the weapon's shots
        // itself.
        for (Projectile* shot : counting.map->projectiles) {
            delete shot;
        }
        counting.map->projectiles.clear();
    }
    Weapon weapon(&counting, sentry, database->getWeapon("Gun"));
    weapon.setCooldown(-1.f);
    weapon.setOffset(0.f);
    test::FrameStepper stepper(input);
    stepper.run(120, test::holdNothing, [&](int) { weapon.update(); });
    EXPECT_TRUE(counting.map->projectiles.empty()) << "a negative cooldown never fires";
    weapon.setCooldown(0.f);
    EXPECT_FALSE(weapon.autofire);
}

TEST_F(WeaponTest, ADelayedShotWaitsHarmlesslyThenWakesAndFlies)
{
    Character* target = addTarget({100.f, 100.f});
    Projectile* shot = shoot("Delayed", {100.f, 100.f}, {100.f, 0.f});
    // The target overlaps the waiting shot for all 59 frames and survives.
    step(59);
    EXPECT_TRUE(target->alive) << "not tested while it waits";
    EXPECT_EQ(sf::Vector2f(100.f, 100.f), shot->physics.position);
    EXPECT_EQ(0, played("Activate"));
    EXPECT_FALSE(shot->launched);
    // Out of the way, so that the shot flies on once it wakes.
    target->physics.position = sf::Vector2f(300.f, 250.f);
    // Moving the position alone leaves the rectangle where it was; refreshing it takes the target
    // out of the shot's path for hit tests as well.
    target->physics.updateRect();
    // The shot wakes on frame 60 or 61.
    step(2);
    EXPECT_TRUE(shot->launched);
    EXPECT_EQ(1, played("Activate"));
    EXPECT_GT(shot->physics.position.x, 100.f);
}

TEST_F(WeaponTest, TwoBouncesReflectOffTwoWallsAndTheThirdBurstsIntoEightFragments)
{
    Projectile* shot = shoot("Bouncy", {192.f, 100.f}, {400.f, 0.f});
    std::vector<sf::Vector2f> fragments;
    test::FrameStepper stepper(input);
    stepper.runUntil(
        test::holdNothing, 300, [&] { return shotsOf("Bouncy") == 0; },
        [&](int) {
            counting.map->update();
            // Fragments are read on the first frame in which any Plain shot exists; the assertion
            // of eight means that frame holds the fragments and nothing else.
            if (fragments.empty() && shotsOf("Plain") > 0) {
                for (const Projectile* fragment : counting.map->projectiles) {
                    fragments.push_back(fragment->physics.velocity);
                }
            }
        });
    (void)shot;
    EXPECT_EQ(3, played("Impact")) << "two reflections and the end";
    ASSERT_EQ(8u, fragments.size());
    for (size_t i = 0; i < fragments.size(); ++i) {
        EXPECT_NEAR(100.f, length(fragments[i]), 1e-3f);
        const float expected = static_cast<float>(i) * 3.1415927f / 4.f;
        // Fragment i should head at i × 45°. The remainder by 2π folds atan2's range of −π to π
        // onto that, so fragment 5, expected at 3.927, matches atan2's −2.356.
        EXPECT_NEAR(std::remainder(expected - std::atan2(fragments[i].y, fragments[i].x), 6.2831853f), 0.f, 1e-4f) << i;
    }
}

// A shot of the player's side at an enemy: the player's death would take
// the enemies' shots away.
TEST_F(WeaponTest, AShotWithALifetimeFliesThroughWhatItKillsAndVanishesWithoutAnImpact)
{
    addTarget({150.f, 100.f}, Character::enemyTeam);
    Projectile* shot = shoot("Lived", {100.f, 100.f}, {50.f, 0.f}, Character::playerTeam);
    // The shot is still alive and past x = 160, beyond the enemy's rectangle at 142 to 158.
    step(90);
    EXPECT_TRUE(counting.map->characters.empty()) << "the enemy died, and went at once";
    ASSERT_EQ(1u, counting.map->projectiles.size());
    EXPECT_TRUE(shot->alive);
    EXPECT_GT(shot->physics.position.x, 160.f);
    // After 179 frames the shot is still there; two more frames remove it.
    step(89);
    EXPECT_EQ(1u, counting.map->projectiles.size());
    step(2);
    EXPECT_TRUE(counting.map->projectiles.empty()) << "after three seconds of flight";
    EXPECT_EQ(0, played("Impact"));
}

TEST_F(WeaponTest, ShotsTurnMirroredOrSpinAndFallUnderTheirGravity)
{
    Projectile* facing = shoot("Facing", {200.f, 100.f}, {-100.f, -100.f});
    Projectile* spinning = shoot("Spinning", {200.f, 150.f}, {100.f, 0.f});
    Projectile* falling = shoot("Falling", {200.f, 200.f}, {10.f, 0.f});
    step(2);
    EXPECT_FLOAT_EQ(-2.f, facing->sprite->scale.x) << "mirrored, at its record's scale";
    // A heading of (−100, −100) gives an atan2 of −135°; the sprite turns a further −180°, to
    // −315°.
    EXPECT_NEAR(-135.f, facing->angle, 1e-3f);
    EXPECT_NEAR(-315.f, facing->sprite->rotation, 1e-3f) << "not drawn upside down";
    // After two frames the spin is 2 × 100 × 4 × the frame delta, and the falling shot gains 100 ×
    // delta of downward speed per frame.
    EXPECT_NEAR(2.f * 100.f * 4.f * frameTimer->getDelta(false), spinning->sprite->rotation, 1e-3f);
    EXPECT_NEAR(2.f * 100.f * frameTimer->getDelta(false), falling->physics.velocity.y, 1e-3f);
}

TEST_F(WeaponTest, AShotLeavingTheViewGoesAtOnce)
{
    // Starting at x = −50, outside the room, the shot is removed in the first step.
    shoot("Plain", {-50.f, 100.f}, {400.f, 0.f});
    step(1);
    EXPECT_TRUE(counting.map->projectiles.empty());
}

TEST_F(WeaponTest, EnemyShotsPassThroughEnemiesAndKillThePlayer)
{
    Character* enemy = addTarget({150.f, 100.f}, Character::enemyTeam);
    Character* hero = addTarget({250.f, 100.f});
    // The shot flies through the enemy's rectangle at 142 to 158 and ends in the player's at 242
    // to 258.
    Projectile* shot = shoot("Plain", {100.f, 100.f}, {300.f, 0.f});
    step(30);
    EXPECT_TRUE(enemy->alive);
    EXPECT_FALSE(hero->alive);
    EXPECT_TRUE(counting.map->projectiles.empty()) << "the shot ended in the player";
    EXPECT_EQ(0, played("Impact"));
    (void)shot;
}

TEST_F(WeaponTest, CharactersAreTestedBeforeWallsWhateverLiesNearer)
{
    Character* behind = addTarget({376.f, 100.f});
    // The shot is made still and given its ray by hand, so one call to stepProjectile tests
    // exactly the stretch from 350 to 380.
    Projectile* shot = shoot("Plain", {300.f, 100.f}, {0.f, 0.f});
    shot->launched = true;
    // The room ends at 368, where the target's rectangle (368 to 384) also starts; the test
    // expects the character to be hit and no impact to sound.
    shot->ray = Segment({350.f, 100.f}, {380.f, 100.f});
    counting.map->stepProjectile(shot);
    EXPECT_FALSE(behind->alive);
    EXPECT_FALSE(shot->alive);
    EXPECT_EQ(0, played("Impact"));
}

TEST_F(WeaponTest, AShotsTrailFadesOutAfterTheShotIsGone)
{
    Projectile* shot = shoot("Bouncy", {192.f, 100.f}, {100.f, 0.f});
    Tracer* tracer = shot->tracer;
    step(5);
    EXPECT_TRUE(tracer->active);
    // A map reset drops the live shot and its trail together.
    counting.map->reset();
    EXPECT_TRUE(counting.map->projectiles.empty());
    EXPECT_TRUE(counting.map->effects.empty()) << "the reset took the trail too";

    shot = shoot("Bouncy", {192.f, 100.f}, {100.f, 0.f});
    tracer = shot->tracer;
    step(5);
    // Once the shot is killed by hand, one step removes it while its trail stays, inactive; the
    // trail is gone within ten more frames.
    shot->alive = false;
    step(1);
    ASSERT_TRUE(counting.map->projectiles.empty());
    ASSERT_EQ(1u, counting.map->effects.size()) << "the trail outlives its shot";
    EXPECT_FALSE(tracer->active);
    step(10);
    EXPECT_TRUE(counting.map->effects.empty());
}

TEST_F(WeaponTest, ASelfBurstingMineInAClosedRoomStaysWithinTheLimitsAndEnds)
{
    // The mine's bursts must drive the shot count past 1000 without ever exceeding maxShots + 16,
    // and the room must empty within 3600 frames.
    shoot("Mine", {192.f, 144.f}, {150.f, 40.f});
    size_t most = 0;
    test::FrameStepper stepper(input);
    const int frames = stepper.runUntil(
        test::holdNothing, 3600, [&] { return counting.map->projectiles.empty(); },
        [&](int) {
            counting.map->update();
            most = std::max(most, counting.map->projectiles.size());
        });
    EXPECT_TRUE(counting.map->projectiles.empty()) << "after " << frames << " frames";
    EXPECT_GT(most, 1000u);
    EXPECT_LE(most, Projectile::maxShots + 16u);
    // One warning is logged for the record, however many bursts were cut.
    EXPECT_EQ(1, countLines("WARN", "Projectile 'Mine' bursts too often: its fragments are left out")) << logText();
}

TEST_F(WeaponTest, MissingRecordsFireAndBurstNothing)
{
    // The object gives a Shooting cooldown, but the character's record names no weapon, so 60
    // frames fire nothing.
    Character* unarmed =
        placeCharacter("Unarmed", {100.f, 100.f, 16.f, 16.f},
                       R"([{"name": "Moving", "value": {}}, {"name": "Shooting", "value": {"Cooldown": 0.1}}])");
    ASSERT_EQ(nullptr, unarmed->data->weapon);
    step(60);
    EXPECT_TRUE(counting.map->projectiles.empty());
    EXPECT_EQ(0, played("Shot"));

    Weapon empty(&counting, unarmed, database->getWeapon("Empty"));
    ASSERT_EQ(nullptr, empty.data->projectile);
    empty.fire();
    EXPECT_TRUE(counting.map->projectiles.empty());
    EXPECT_EQ(0, played("Shot")) << "no shot, no sound";

    // Dud has no explosion: it ends at the right wall with one impact sound and leaves no
    // fragments.
    Projectile* dud = shoot("Dud", {192.f, 100.f}, {400.f, 0.f});
    ASSERT_EQ(nullptr, dud->data->explosion);
    step(60);
    EXPECT_TRUE(counting.map->projectiles.empty()) << "it ended at the wall without fragments";
    EXPECT_EQ(1, played("Impact"));
}

} // namespace
} // namespace zev
