/*
 * Tests the player controller in the Slope room, in a few other fixture rooms, and on the shipped
 * Forest map. Scripted input drives each frame while the map updates and the player touches the
 * map's objects. Results are read from physics fields, played sounds, the effects present, pause,
 * fade and death counters, and pixels drawn on the world layer. SetUp gives each test a hero
 * standing on the Slope floor with no enemies and an empty sound queue. stepUntil runs frames
 * until a condition holds and returns how many ran. ShippedForestTest builds its own host and map
 * from the database and deletes that map in TearDown.
 */
#include "core/app/FrameTimer.h"
#include "core/app/RenderLayer.h"
#include "core/app/Screen.h"
#include "core/content/DataCharacter.h"
#include "core/content/DataMap.h"
#include "core/media/AnimatedSprite.h"
#include "support/CharacterFixture.h"
#include "world/ai/AIPlayer.h"
#include "world/effects/EffectBubble.h"
#include "world/effects/EffectSheet.h"
#include "world/objects/MapObjectCheckpoint.h"
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsGrid.h"
#include "world/weapons/Projectile.h"

#include <functional>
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
        // When the base SetUp skips the test, returning here leaves the room unopened.
        if (IsSkipped()) {
            return;
        }
        open("Slope");
        keepOnly({});
        // The hero starts at x 128, on the floor that spans 128 to 208. Ten frames let it settle
        // on the ground.
        hero = addHero({128.f, 240.f, 16.f, 16.f});
        step(10);
        // Emptying the queue means a test counts only the sounds its own frames play.
        soundPlayer->queue.clear();
    }

    // This cast is unchecked, so it holds only while the hero's ai is an AIPlayer.
    AIPlayer* controller() const { return static_cast<AIPlayer*>(hero->ai); }

    int count(const std::type_info& type) const
    {
        int found = 0;
        for (Effect* effect : counting.map->effects) {
            // typeid of the dereferenced pointer gives the effect's dynamic type. Only effects of
            // exactly the given class count, not subclasses.
            found += typeid(*effect) == type ? 1 : 0;
        }
        return found;
    }

    // Frames of play until `done` holds after one, at most `limit`; the frames run.
    int stepUntil(const std::function<bool()>& done, int limit, HeldActions held = holdNothing,
                  const std::function<void(int)>& each = nullptr)
    {
        test::FrameStepper stepper(input);
        return stepper.runUntil(held, limit, done, [this, &each](int frame) {
            counting.map->update();
            // touchObjects lets the player meet the map's objects, such as checkpoints and the
            // death pit, in every frame that is run.
            counting.map->touchObjects(counting.player);
            if (each) {
                each(frame);
            }
        });
    }

    // Pixels of the character's own colour drawn inside its rectangle on the
    // world layer, with the whole map drawn.
    int bodyPixels(const Character* character) const
    {
        screen->clear();
        counting.map->draw();
        RenderLayer* layer = screen->getLayer(Screen::worldLayer);
        // display() finishes drawing into the layer's texture before it is copied to an image.
        layer->display();
        const sf::Image image = layer->getTexture().copyToImage();
        const sf::FloatRect& view = counting.map->camera->view;
        const sf::FloatRect& rect = character->physics.rect;
        // Subtracting the view's corner turns the world rectangle into texture coordinates, one
        // texture pixel per world pixel. Callers use this only while the hero is in view.
        const sf::IntRect area(sf::FloatRect(rect.left - view.left, rect.top - view.top, rect.width, rect.height));
        int count = 0;
        for (int x = area.left; x < area.left + area.width; ++x) {
            for (int y = area.top; y < area.top + area.height; ++y) {
                // Only pixels that exactly match the body colour count, so the flag and spawn
                // effect in other colours add nothing.
                count += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == bodyColour ? 1 : 0;
            }
        }
        return count;
    }

    // The hero's sheet, maps/tiles/red.png; the flag and the spawn effect are of other colours.
    const sf::Color bodyColour = sf::Color::Red;
    Character* hero = nullptr;
};

TEST_F(PlayerTest, LeftAndRightTogetherRunRight)
{
    ASSERT_TRUE(hero->physics.onGround);
    const float x = hero->physics.position.x;
    // With both directions held, right wins. At 100 pixels a second, 30 frames carry the hero
    // about 50 pixels.
    step(30, holdLeft | holdRight);
    EXPECT_EQ(1, hero->facing.x);
    EXPECT_NEAR(x + 50.f, hero->physics.position.x, 2.f) << "100 pixels a second for half a second";
    step(1, holdLeft);
    EXPECT_EQ(-1, hero->facing.x);
    step(1);
    // After one frame with no input, the horizontal speed is already zero.
    EXPECT_EQ(0.f, hero->physics.velocity.x) << "no inertia";
    EXPECT_FALSE(hero->physics.walking);
}

TEST_F(PlayerTest, AHeldJumpJumpsOnceAndAnEarlyPressIsLost)
{
    // Holding Jump for a second and a half gives one jump and a landing, with no second jump from
    // the held button.
    step(90, holdJump);
    EXPECT_EQ(1, played("Jump"));
    EXPECT_TRUE(hero->physics.onGround);

    // Fall from higher up, pressing Jump in the air and holding it to the ground.
    hero->physics.position.y = 150.f;
    hero->physics.updateRect();
    step(1);
    step(60, holdJump);
    EXPECT_EQ(1, played("Jump")) << "a press in the air is not kept for the landing";
    // One frame without Jump makes the next hold a new press.
    step(1);
    step(1, holdJump);
    EXPECT_EQ(2, played("Jump")) << "a new press on the ground jumps";
}

TEST_F(PlayerTest, DownDropsThroughAPlatformAndBlocksJumps)
{
    // This start puts the hero on the platform at y 160, which spans x 96 to 160.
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
    // Down held with Jump blocks the jump even on the solid floor.
    step(1, holdDown | holdJump);
    EXPECT_EQ(0, played("Jump")) << "not from the floor either";
    // Setting a water depth by hand tests the swim stroke under the same Down rule.
    hero->physics.water = 200.f;
    step(1, holdDown | holdJump);
    EXPECT_EQ(0, played("Swim")) << "nor in water";
}

TEST_F(PlayerTest, TheDeathPitKillsThePlayerNotAnEnemy)
{
    open("Slope");
    Character* crawler = find("Crawler");
    ASSERT_NE(nullptr, crawler);
    // Starting at x 48 on the left floor, walking right leads into the spikes over the pit, which
    // starts at x 64.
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
    // The crawler crosses the spike line at y 272 and ends below it, on the pit's floor at y 288.
    EXPECT_GT(crawler->physics.position.y, 272.f) << "the crawler walks through the spikes to the pit's floor";
}

TEST_F(PlayerTest, WaterScalesSpeedsAndCapsSinking)
{
    hero->physics.onGround = false;
    hero->physics.water = 100.f;
    hero->physics.velocity.y = 500.f;
    // prepareStep is called directly to read the speeds it derives, without running a frame.
    controller()->prepareStep();
    // In water, run speed 100, jump speed 300 and gravity 800 are each scaled by 0.6, giving 60,
    // 180 and 480.
    EXPECT_FLOAT_EQ(60.f, hero->runSpeed);
    EXPECT_FLOAT_EQ(180.f, hero->jumpSpeed);
    EXPECT_FLOAT_EQ(480.f, hero->physics.acceleration.y);
    EXPECT_FLOAT_EQ(100.f, hero->physics.velocity.y) << "sinking is capped";
    hero->physics.velocity.y = -900.f;
    controller()->prepareStep();
    EXPECT_FLOAT_EQ(-900.f, hero->physics.velocity.y) << "rising is not";

    // Reversed gravity flips the signs of the jump speed and acceleration. The cap then applies to
    // upward sinking.
    hero->physics.gravity = -1;
    hero->physics.velocity.y = -500.f;
    controller()->prepareStep();
    EXPECT_FLOAT_EQ(-180.f, hero->jumpSpeed);
    EXPECT_FLOAT_EQ(-480.f, hero->physics.acceleration.y);
    EXPECT_FLOAT_EQ(-100.f, hero->physics.velocity.y) << "sinking upwards is capped too";

    // Leaving the water restores the land values.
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
    // After 1 + 76 = 77 frames in water there is no bubble yet. The first comes within the next
    // two frames, about 1.3 s at 78 frames.
    swim(76, true);
    EXPECT_EQ(1, played("Splash")) << "staying in plays nothing more";
    EXPECT_EQ(0, count(typeid(EffectBubble))) << "no bubble in the first 1.3 seconds";
    swim(2, true);
    EXPECT_EQ(1, count(typeid(EffectBubble)));
    // One frame out of water resets both the splash and the bubble wait.
    swim(1, false);
    swim(70, true);
    EXPECT_EQ(2, played("Splash")) << "a new entry splashes again";
    EXPECT_EQ(0, count(typeid(EffectBubble))) << "the wait started over out of water";

    // The hero dies in water. It respawns after about 60 of these 70 frames and stays in water
    // without a splash.
    hero->die();
    swim(70, true);
    ASSERT_TRUE(hero->alive);
    EXPECT_EQ(2, played("Splash")) << "a respawn in water makes no splash";
}

TEST_F(PlayerTest, EveryPressInWaterIsAStroke)
{
    // Raising the hero to y 100 takes it off the floor, so each press is a stroke and not a jump.
    hero->physics.position.y = 100.f;
    hero->physics.updateRect();
    // A frame with nothing held between presses makes each of the three Jump frames a new press.
    for (HeldActions held : {holdJump, holdNothing, holdJump, holdNothing, holdJump}) {
        hero->physics.water = 50.f;
        step(1, held);
    }
    EXPECT_EQ(3, played("Swim")) << "mid-water, each press";
    EXPECT_EQ(0, played("Jump"));
}

TEST_F(PlayerTest, ReversedGravityJumpsDownAndDrawsTheBodyUpsideDown)
{
    // This start is near the top of the room, so upward gravity sets the hero on the ceiling.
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
    // About six frames after the press, the hero has moved more than 5 pixels down the screen.
    EXPECT_GT(hero->physics.position.y, y + 5.f) << "the jump goes down the screen";
}

TEST_F(PlayerTest, MenuOpensThePauseMenu)
{
    step(1, holdMenu);
    // A Menu press held over four frames opens the pause menu once.
    step(3, holdMenu);
    EXPECT_EQ(1, counting.pauses);
}

// A player the view does not hold (here spawned below the map) is not
// steered, but Menu still pauses: the pause menu is the way out of a level.
TEST_F(PlayerTest, OffTheViewOnlyMenuStillWorks)
{
    // The map is 288 high, so y 600 is below it and out of the camera's view.
    hero->start = sf::Vector2f(128.f, 600.f);
    hero->spawn();
    step(1);
    ASSERT_FALSE(hero->isOnScreen());
    const sf::Vector2f at = hero->physics.position;
    // Right and Jump are pressed with Menu, to show that they do nothing.
    step(1, holdMenu | holdRight | holdJump);
    step(3, holdMenu | holdRight);
    EXPECT_EQ(1, counting.pauses);
    EXPECT_EQ(at, hero->physics.position) << "nothing else of the controller runs";
    EXPECT_EQ(0, played("Jump"));
}

TEST_F(PlayerTest, ARespawnShowsTheSpawnAnimationAtTheStart)
{
    hero->die();
    // The respawn takes 60 frames. At 59 frames no effect sheet exists yet, and two more frames
    // bring the hero back with one.
    step(59);
    EXPECT_EQ(0, count(typeid(EffectSheet)));
    step(2);
    ASSERT_TRUE(hero->alive);
    // A respawn on this map makes no fade. Fades come only from a restarting map, as the next test
    // shows.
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
    // By 35 frames the floater has left its start and the cannon has fired its half-second shot.
    step(35);
    ASSERT_NE(start, floater->physics.position);
    ASSERT_FALSE(counting.map->projectiles.empty()) << "the cannon fired at half a second";
    // A second before the cannon's next shot, which then flies while the player waits.
    step(65);
    // A non-zero level time is set so its reset at the respawn shows.
    progress->levelTime = 42.f;
    hero->die();
    // The cannon's next shot is due 120 frames after its first, in frame 150. The hero is still
    // dead at frame 159, so that shot flies during the wait.
    step(59);
    ASSERT_FALSE(hero->alive);
    ASSERT_FALSE(counting.map->projectiles.empty()) << "its next shot flies";
    step(1);
    ASSERT_TRUE(hero->alive);
    EXPECT_EQ(1, counting.fades);
    EXPECT_EQ(0.f, progress->levelTime);
    EXPECT_EQ(0, count(typeid(EffectSheet))) << "no spawn animation";
    EXPECT_TRUE(counting.map->projectiles.empty()) << "the shots are gone";
    EXPECT_NEAR(start.x, floater->physics.position.x, 1.f) << "the enemies are back at their start";
}

// The Checkpoint room: the map's spawn is the checkpoint, a follower waits
// 144 pixels above it, a sniper about 200 away, and a cannon by the far wall
// keeps shots in flight. Standing still, the sniper's first shot kills (the
// first spawn has no grace); at the return the hunters start again from
// their start, the sniper's shot at the return spot passes through the
// blinking body, and the follower comes only after two seconds.
TEST_F(PlayerTest, AReturnAtACheckpointUnderHuntersHasTimeToAct)
{
    open("Checkpoint");
    // checkpointPosition(-1) gives the spot the comment above calls the map's spawn, which is the
    // checkpoint.
    hero = addHero(counting.map->checkpointPosition(-1));
    Character* follower = find("Follower");
    ASSERT_NE(nullptr, follower);
    const sf::Vector2f followerStart = follower->physics.position;
    step(1);
    ASSERT_EQ(1u, counting.map->checkpoints.size());
    EXPECT_TRUE(counting.map->checkpoints[0]->reached) << "touched where the player stands";
    EXPECT_FALSE(hero->inGrace()) << "the first spawn has none";

    size_t shotsInFlight = 0;
    float followerCame = 0.f;
    // The latest shot count and the follower's distance from its start are kept only from frames
    // in which the hero was alive.
    const int firstLife = stepUntil([&] { return !hero->alive; }, 120, holdNothing,
                                    [&](int) {
                                        if (hero->alive) {
                                            shotsInFlight = counting.map->projectiles.size();
                                            followerCame = follower->physics.position.y - followerStart.y;
                                        }
                                    });
    ASSERT_FALSE(hero->alive) << "the sniper kills within two seconds";
    ASSERT_GT(shotsInFlight, 0u);
    ASSERT_GT(followerCame, 50.f);
    EXPECT_TRUE(counting.map->projectiles.empty()) << "the shots in flight at the death are gone";
    EXPECT_EQ(followerStart, follower->physics.position) << "the follower is back at its start";

    // After the death, the respawn must come within 61 frames.
    ASSERT_LE(stepUntil([&] { return hero->alive; }, 61), 61);
    ASSERT_EQ(sf::Vector2f(72.f, 240.f), hero->start) << "back at the checkpoint";
    int graceFrames = 0;
    int shownInGrace = 0;
    int hiddenInGrace = 0;
    int hiddenAfter = 0;
    int shotsMet = 0;
    int afterGrace = 0;
    // During the grace, this counts its frames, whether the body was drawn, and every live shot
    // overlapping the hero. Once the grace ends, it checks that the body shows in each of the
    // first 12 frames.
    const auto watch = [&](int) {
        if (hero->inGrace()) {
            ++graceFrames;
            const bool shown = bodyPixels(hero) > 0;
            shownInGrace += shown ? 1 : 0;
            hiddenInGrace += shown ? 0 : 1;
            for (const Projectile* shot : counting.map->projectiles) {
                shotsMet += shot->alive && intersectRects(shot->physics.rect, hero->physics.rect) ? 1 : 0;
            }
        } else if (hero->alive && ++afterGrace <= 12) {
            hiddenAfter += bodyPixels(hero) > 0 ? 0 : 1;
        }
    };
    const int lived = stepUntil([&] { return !hero->alive; }, 240, holdNothing, watch);
    EXPECT_GE(lived, 120) << "standing still, two seconds after it can move (the first life: " << firstLife << ")";
    // 89 grace frames are counted: 90 frames make a second and a half, and the frame that ends the
    // grace is not in grace.
    EXPECT_EQ(89, graceFrames) << "a second and a half from the first frame it moves, the last one ending it";
    EXPECT_GT(shotsMet, 0) << "a shot passed through it";
    EXPECT_GT(shownInGrace, 20) << "the body blinks";
    EXPECT_GT(hiddenInGrace, 20);
    EXPECT_EQ(0, hiddenAfter);

    // In the grace a death segment still kills.
    ASSERT_FALSE(hero->alive) << "the follower came at last";
    ASSERT_LE(stepUntil([&] { return hero->alive; }, 61), 61);
    // Walking right from the checkpoint at x 72 leads into the spikes over the pit.
    const int walked = stepUntil([&] { return !hero->alive; }, 60, holdRight);
    EXPECT_FALSE(hero->alive) << "walked into the spikes";
    EXPECT_LT(walked, 89) << "before the grace was over";
}

// Which hazards the grace holds off: the touch of an enemy and its shot,
// which passes through; not a death segment, nor a crush against a wall.
TEST_F(PlayerTest, InTheGraceOnlyDeathSegmentsAndCrushesKill)
{
    struct Case {
        const char* what;
        std::function<void(const sf::FloatRect& at)> place;
        bool killsInGrace;
        // In flight after the hazard met the hero in its grace.
        size_t shotsGoingOn;
    };
    const Case cases[] = {
        {"an enemy's touch",                [this](const sf::FloatRect& at) { addCharacter("Sentry", at); }, false, 0},
        {"an enemy's shot",
         [this](const sf::FloatRect& at) {
             Projectile* shot = new Projectile(&counting, database->getProjectile("Plain"));
             shot->team = Character::enemyTeam;
             // The shot starts 60 pixels right of the hero's left edge, level with its middle, and
             // flies left at 200 pixels a second.
             shot->physics.position = sf::Vector2f(at.left + 60.f, at.top + at.height / 2.f);
             shot->physics.velocity = sf::Vector2f(-200.f, 0.f);
             shot->launch();
             counting.map->projectiles.push_back(shot);
         },                                                                                                  false, 1},
        {"a death segment",
         [this](const sf::FloatRect& at) {
             PhysicsGrid* grid = counting.map->physics;
             const float y = at.top + at.height / 2.f;
             // The death line crosses the hero's middle and reaches 4 pixels past each side.
             grid->segments.push_back(new PhysicsSegment(PHYS_DEATH, {at.left - 4.f, y}, {at.left + at.width + 4.f, y},
                                                         sf::Vector2f(0.f, 0.f)));
             // build must run again so the grid finds the new segment.
             grid->build(sf::Vector2i(384, 288));
         },                                                                                                  true,  0},
        {"a block pressing it into a wall",
         [this](const sf::FloatRect& at) {
             PhysicsGrid* grid = counting.map->physics;
             // The wall passes through the hero's left side and the crushing block overlaps its
             // right side, so the hero is pressed between them.
             grid->segments.push_back(
                 new PhysicsSegment(PHYS_SOLID, {at.left + 2.f, 16.f}, {at.left + 2.f, 272.f}, sf::Vector2f(0.f, 0.f)));
             grid->build(sf::Vector2i(384, 288));
             test::SolidBox* block = new test::SolidBox(&counting, 50, {at.left + at.width - 2.f, 100.f, 40.f, 172.f});
             block->crushing = true;
             counting.map->objects.push_back(block);
         },                                                                                                  true,  0},
    };
    for (const Case& c : cases) {
        open("Hall");
        keepOnly({});
        // A 12-pixel-wide hero is placed on the Hall's floor.
        hero = addHero({186.f, 240.f, 12.f, 16.f});
        step(30);
        hero->die();
        ASSERT_LE(stepUntil([&] { return hero->alive; }, 61), 61) << c.what;
        // After 20 frames the hero is inside the 89-frame grace.
        step(20);
        ASSERT_TRUE(hero->inGrace()) << c.what;
        ASSERT_TRUE(hero->physics.onGround) << c.what;
        c.place(hero->physics.rect);
        step(20);
        // Hazards that kill in the grace must kill within 20 frames. The others must leave the
        // hero alive.
        EXPECT_EQ(!c.killsInGrace, hero->alive) << c.what;
        if (c.killsInGrace) {
            continue;
        }
        EXPECT_EQ(c.shotsGoingOn, counting.map->projectiles.size()) << c.what << ": the shot flies on";
        // 20 + 20 + 60 = 100 frames since the respawn, past the 89 of the grace.
        step(60);
        ASSERT_FALSE(hero->inGrace()) << c.what;
        // The same hazard is placed again at the hero's new rectangle, to show that it does kill
        // outside the grace.
        c.place(hero->physics.rect);
        step(20);
        EXPECT_FALSE(hero->alive) << c.what << ", after the grace";
    }
}

// The shipped Night Forest on normal: the flag at the start of the third
// room (id 3), where the lower path comes in. A step to the right brings the
// room's follower into view; it chases the player back to the flag and
// kills it there. Back at the flag, standing still, the player lives.
class ShippedForestTest : public test::ShippedMapsFixture {
protected:
    int stepUntil(const std::function<bool()>& done, int limit, HeldActions held = holdNothing)
    {
        test::FrameStepper stepper(input);
        return stepper.runUntil(held, limit, done, [this](int) {
            host.map->update();
            host.map->touchObjects(host.player);
        });
    }

    void TearDown() override
    {
        // The test creates the map with new, so it is deleted here and host.map is cleared before
        // the base TearDown.
        delete host.map;
        host.map = nullptr;
        ShippedMapsFixture::TearDown();
    }

    test::ScriptedInput input;
    WorldHost host;
};

TEST_F(ShippedForestTest, BackAtTheThirdRoomsFlagAfterTheFollowerKilledThePlayerThereItLives)
{
    progress->difficulty = DIFFICULTY_NORMAL;
    progress->mode = MODE_NAVIGATION;
    DataMap* record = database->getMap("Forest");
    ASSERT_NE(nullptr, record);
    host.map = new Map(&host, record);
    MapObjectCheckpoint* flag = nullptr;
    for (MapObjectCheckpoint* each : host.map->checkpoints) {
        // This keeps the last checkpoint whose id is 3, or null if there is none.
        flag = each->id == 3 ? each : flag;
    }
    ASSERT_NE(nullptr, flag);
    ASSERT_TRUE(flag->active) << "a flag of the normal difficulty";
    // The player is built from the map record's player data at the flag's rectangle. It is then
    // made the camera's target and added to the map's characters.
    Character* player = new Character(&host, record->player, flag->body.rect);
    host.player = player;
    host.map->camera->setTarget(&player->physics.position);
    host.map->characters.push_back(player);
    const float flagX = player->physics.position.x;

    // The player stands on the flag, so it should be reached within two frames.
    stepUntil([&] { return flag->reached; }, 2);
    ASSERT_TRUE(flag->reached);
    // A condition that never holds runs all 100 frames of walking right.
    stepUntil([] { return false; }, 100, holdRight);
    // The player then walks left until it is back at or past the flag's x, within 300 frames.
    stepUntil([&] { return player->physics.position.x <= flagX; }, 300, holdLeft);
    // Standing still, the player waits up to 1200 frames for the follower to kill it.
    stepUntil([&] { return !player->alive; }, 1200);
    ASSERT_FALSE(player->alive) << "the follower came";
    ASSERT_NEAR(flagX, player->physics.position.x, 8.f) << "at the flag";

    ASSERT_LE(stepUntil([&] { return player->alive; }, 61), 61);
    ASSERT_NEAR(flagX, player->physics.position.x, 1.f);
    // Back at the flag and standing still, the player must live at least 120 frames, two seconds.
    EXPECT_GE(stepUntil([&] { return !player->alive; }, 300), 120) << "standing still for two seconds and more";
}

} // namespace
} // namespace zev
