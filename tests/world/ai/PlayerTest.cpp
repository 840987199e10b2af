#include "core/app/FrameTimer.h"
#include "core/content/DataCharacter.h"
#include "core/media/AnimatedSprite.h"
#include "support/CharacterFixture.h"
#include "world/ai/AIPlayer.h"
#include "world/effects/EffectBubble.h"
#include "world/effects/EffectSheet.h"
#include "world/weapons/Projectile.h"

#include <typeinfo>

namespace zev {
namespace {

using test::HeldActions;
using test::holdDown;
using test::holdJump;
using test::holdLeft;
using test::holdMenu;
using test::holdNothing;
using test::holdRight;

// The Slope room: floor at y 256 from x 16 to 64 and 128 to 208, a slope up
// to a plateau at y 192 from x 256, a platform at y 160 from x 96 to 160, and
// spikes at y 272 over the pit's floor at y 288 (x 64 to 128).
class PlayerTest : public test::CharacterFixture {
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        open("Slope");
        keepOnly({});
        hero = addHero({128.f, 240.f, 16.f, 16.f});
        step(10);
        soundPlayer->queue.clear();
    }

    AIPlayer* controller() const { return static_cast<AIPlayer*>(hero->ai); }

    int count(const std::type_info& type) const
    {
        int found = 0;
        for (Effect* effect : counting.map->effects) {
            found += typeid(*effect) == type ? 1 : 0;
        }
        return found;
    }

    Character* hero = nullptr;
};

TEST_F(PlayerTest, LeftAndRightTogetherRunRight)
{
    ASSERT_TRUE(hero->physics.onGround);
    const float x = hero->physics.position.x;
    step(30, holdLeft | holdRight);
    EXPECT_EQ(1, hero->facing.x);
    EXPECT_NEAR(x + 50.f, hero->physics.position.x, 2.f) << "100 pixels a second for half a second";
    step(1, holdLeft);
    EXPECT_EQ(-1, hero->facing.x);
    step(1);
    EXPECT_EQ(0.f, hero->physics.velocity.x) << "no inertia";
    EXPECT_FALSE(hero->physics.walking);
}

TEST_F(PlayerTest, AHeldJumpJumpsOnceAndAnEarlyPressIsLost)
{
    step(90, holdJump);
    EXPECT_EQ(1, played("Jump"));
    EXPECT_TRUE(hero->physics.onGround);

    // Fall from higher up, pressing Jump in the air and holding it to the ground.
    hero->physics.position.y = 150.f;
    hero->physics.updateRect();
    step(1);
    step(60, holdJump);
    EXPECT_EQ(1, played("Jump")) << "a press in the air is not kept for the landing";
    step(1);
    step(1, holdJump);
    EXPECT_EQ(2, played("Jump")) << "a new press on the ground jumps";
}

TEST_F(PlayerTest, DownDropsThroughAPlatformAndBlocksJumps)
{
    hero->start = sf::Vector2f(128.f, 151.f);
    hero->spawn();
    step(5);
    ASSERT_TRUE(hero->physics.onGround);
    ASSERT_NEAR(152.f, hero->physics.position.y, 0.5f) << "standing on the platform";
    step(1, holdDown | holdJump);
    EXPECT_EQ(0, played("Jump")) << "no jump while dropping";
    step(30, holdDown);
    EXPECT_GT(hero->physics.position.y, 200.f) << "fell through the platform";
    step(30);
    EXPECT_TRUE(hero->physics.onGround);
    step(1, holdDown | holdJump);
    EXPECT_EQ(0, played("Jump")) << "not from the floor either";
    hero->physics.water = 200.f;
    step(1, holdDown | holdJump);
    EXPECT_EQ(0, played("Swim")) << "nor in water";
}

TEST_F(PlayerTest, TheDeathPitKillsThePlayerNotAnEnemy)
{
    open("Slope");
    Character* crawler = find("Crawler");
    ASSERT_NE(nullptr, crawler);
    hero = addHero({48.f, 240.f, 16.f, 16.f});
    const int deaths = progress->deaths;
    test::FrameStepper stepper(input);
    const int frames = stepper.runUntil(
        holdRight, 60, [&] { return !hero->alive; },
        [this](int) {
            counting.map->update();
            counting.map->touchObjects(counting.player);
        });
    EXPECT_FALSE(hero->alive) << "after " << frames << " frames";
    EXPECT_EQ(deaths + 1, progress->deaths);
    step(60);
    EXPECT_TRUE(crawler->alive);
    EXPECT_GT(crawler->physics.position.y, 272.f) << "the crawler walks through the spikes to the pit's floor";
}

TEST_F(PlayerTest, WaterScalesSpeedsAndCapsSinking)
{
    hero->physics.onGround = false;
    hero->physics.water = 100.f;
    hero->physics.velocity.y = 500.f;
    controller()->prepareStep();
    EXPECT_FLOAT_EQ(60.f, hero->runSpeed);
    EXPECT_FLOAT_EQ(180.f, hero->jumpSpeed);
    EXPECT_FLOAT_EQ(480.f, hero->physics.acceleration.y);
    EXPECT_FLOAT_EQ(100.f, hero->physics.velocity.y) << "sinking is capped";
    hero->physics.velocity.y = -900.f;
    controller()->prepareStep();
    EXPECT_FLOAT_EQ(-900.f, hero->physics.velocity.y) << "rising is not";

    hero->physics.gravity = -1;
    hero->physics.velocity.y = -500.f;
    controller()->prepareStep();
    EXPECT_FLOAT_EQ(-180.f, hero->jumpSpeed);
    EXPECT_FLOAT_EQ(-480.f, hero->physics.acceleration.y);
    EXPECT_FLOAT_EQ(-100.f, hero->physics.velocity.y) << "sinking upwards is capped too";

    hero->physics.water = 0.f;
    hero->physics.gravity = 1;
    controller()->prepareStep();
    EXPECT_FLOAT_EQ(100.f, hero->runSpeed);
    EXPECT_FLOAT_EQ(300.f, hero->jumpSpeed);
    EXPECT_FLOAT_EQ(800.f, hero->physics.acceleration.y);
}

TEST_F(PlayerTest, EachEntryIntoWaterSplashesOnceAndBubblesRiseEveryPeriod)
{
    // The water trigger is not there: its part is played by hand, each frame.
    auto swim = [this](int frames, bool inWater) {
        for (int i = 0; i < frames; ++i) {
            hero->physics.water = inWater ? 200.f : 0.f;
            step(1);
        }
    };
    swim(1, true);
    EXPECT_EQ(1, played("Splash"));
    swim(76, true);
    EXPECT_EQ(1, played("Splash")) << "staying in plays nothing more";
    EXPECT_EQ(0, count(typeid(EffectBubble))) << "no bubble in the first 1.3 seconds";
    swim(2, true);
    EXPECT_EQ(1, count(typeid(EffectBubble)));
    swim(1, false);
    swim(70, true);
    EXPECT_EQ(2, played("Splash")) << "a new entry splashes again";
    EXPECT_EQ(0, count(typeid(EffectBubble))) << "the wait started over out of water";

    hero->die();
    swim(70, true);
    ASSERT_TRUE(hero->alive);
    EXPECT_EQ(2, played("Splash")) << "a respawn in water makes no splash";
}

TEST_F(PlayerTest, EveryPressInWaterIsAStroke)
{
    hero->physics.position.y = 100.f;
    hero->physics.updateRect();
    for (HeldActions held : {holdJump, holdNothing, holdJump, holdNothing, holdJump}) {
        hero->physics.water = 50.f;
        step(1, held);
    }
    EXPECT_EQ(3, played("Swim")) << "mid-water, each press";
    EXPECT_EQ(0, played("Jump"));
}

TEST_F(PlayerTest, ReversedGravityJumpsDownAndDrawsTheBodyUpsideDown)
{
    hero->start = sf::Vector2f(232.f, 40.f);
    hero->spawn();
    hero->physics.gravity = -1;
    step(60);
    ASSERT_TRUE(hero->physics.onGround) << "standing on the ceiling";
    EXPECT_EQ(-1, hero->facing.y);
    EXPECT_EQ(-1.f, hero->body->sprite->scale.y);
    const float y = hero->physics.position.y;
    step(1, holdJump);
    step(5);
    EXPECT_GT(hero->physics.position.y, y + 5.f) << "the jump goes down the screen";
}

TEST_F(PlayerTest, MenuOpensThePauseMenu)
{
    step(1, holdMenu);
    step(3, holdMenu);
    EXPECT_EQ(1, counting.pauses);
}

// A player the view does not hold (here spawned below the map) is not
// steered, but Menu still pauses: the pause menu is the way out of a level.
TEST_F(PlayerTest, OffTheViewOnlyMenuStillWorks)
{
    hero->start = sf::Vector2f(128.f, 600.f);
    hero->spawn();
    step(1);
    ASSERT_FALSE(hero->isOnScreen());
    const sf::Vector2f at = hero->physics.position;
    step(1, holdMenu | holdRight | holdJump);
    step(3, holdMenu | holdRight);
    EXPECT_EQ(1, counting.pauses);
    EXPECT_EQ(at, hero->physics.position) << "nothing else of the controller runs";
    EXPECT_EQ(0, played("Jump"));
}

TEST_F(PlayerTest, ARespawnShowsTheSpawnAnimationAtTheStart)
{
    hero->die();
    step(59);
    EXPECT_EQ(0, count(typeid(EffectSheet)));
    step(2);
    ASSERT_TRUE(hero->alive);
    EXPECT_EQ(0, counting.fades);
    ASSERT_EQ(1, count(typeid(EffectSheet))) << "the spawn sheet of the game data";
}

TEST_F(PlayerTest, ARespawnOnARestartingMapResetsIt)
{
    open("Restart");
    keepOnly({"Floater", "Cannon"});
    hero = addHero({48.f, 240.f, 16.f, 16.f});
    Character* floater = find("Floater");
    ASSERT_NE(nullptr, floater);
    const sf::Vector2f start = floater->physics.position;
    step(35);
    ASSERT_NE(start, floater->physics.position);
    ASSERT_FALSE(counting.map->projectiles.empty()) << "the cannon fired at half a second";
    progress->levelTime = 42.f;
    hero->die();
    step(59);
    ASSERT_FALSE(hero->alive);
    ASSERT_FALSE(counting.map->projectiles.empty()) << "its shot still flies";
    step(1);
    ASSERT_TRUE(hero->alive);
    EXPECT_EQ(1, counting.fades);
    EXPECT_EQ(0.f, progress->levelTime);
    EXPECT_EQ(0, count(typeid(EffectSheet))) << "no spawn animation";
    EXPECT_TRUE(counting.map->projectiles.empty()) << "the shots are gone";
    EXPECT_NEAR(start.x, floater->physics.position.x, 1.f) << "the enemies are back at their start";
}

} // namespace
} // namespace zev
