/*
 * Tests the particle system kinds on their own: splash bursts and single throws, smoke that emits
 * from an accumulator and ages its puffs, and wind streams that fill a rectangle and blow across
 * it. frame() advances the game step, runs the system's update, which decides whether the system
 * lives on, and then moves and draws its particles. Several tests set the accumulator or a
 * particle's age by hand and advance the timer by zero, so that only the preset value drives what
 * happens. A fixed random seed makes the wind's random placement and speeds repeat from run to
 * run.
 */
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "support/Services.h"
#include "support/TestSupport.h"
#include "world/effects/ParticleSystemSmoke.h"
#include "world/effects/ParticleSystemSplash.h"
#include "world/effects/ParticleSystemWind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zev {
namespace {

// Frames at a fixed game step; the kinds draw on the world's layers.
class ParticleSystemKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        services.start(test::only({test::SERVICE_LOG, test::SERVICE_SCREEN, test::SERVICE_FRAME_TIMER}).createLayers());
        // The screen is cleared before each test so that every test draws onto the same state.
        screen->clear();
        // Wind placement and the speed factor are random, and the fixed seed makes them the same
        // on every run.
        seedRandom(11);
    }

    test::Services services;

    static bool frame(ParticleSystem& system, float seconds = 0.02f)
    {
        frameTimer->advance(static_cast<int64_t>(std::lround(seconds * 1e6)));
        const bool alive = system.update();
        // Particles move and are drawn after the system's update, but only that update's result
        // decides whether frame reports the system alive.
        system.updateAndDrawParticles();
        return alive;
    }

    // How far the particle's heading is from an angle, the short way round.
    static float headingGap(const Particle* particle, float angle)
    {
        const double heading = std::atan2(particle->velocity.y, particle->velocity.x);
        // remainder puts the gap into -pi to pi and fabs folds it, so the result lies between 0
        // and pi.
        return static_cast<float>(std::fabs(std::remainder(heading - angle, 2.0 * pi)));
    }
};

TEST_F(ParticleSystemKindsTest, BurstsSpreadEvenlyOverTheirAngleWithBothEnds)
{
    struct Case {
        const char* what;
        int count;
        float spread;
        float first; // the angle of the first particle
        float between; // and the step to the next
    };
    // The centre direction (0, -1) is -pi / 2. A spread of pi / 2 then covers -pi to 0 with both
    // ends included: 4 particles step by pi / 3 and 8 by pi / 7. A spread of pi covers -1.5 pi to
    // 0.5 pi. A single particle goes along the centre.
    const Case cases[] = {
        {"four sparks, a quarter turn each way", 4,  pi / 2.0f, -pi,               pi / 3.0f        },
        {"a pick-up's splash",                   8,  pi / 2.0f, -pi,               pi / 7.0f        },
        {"a dying character's full turn",        16, pi,        -3.0f * pi / 2.0f, 2.0f * pi / 15.0f},
        {"a single one flies along the centre",  1,  pi / 2.0f, -pi / 2.0f,        0.0f             },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystemSplash splash(2.0f);
        splash.origin = sf::Vector2f(50.0f, 60.0f);
        splash.direction = sf::Vector2f(0.0f, -1.0f);
        splash.spread = c.spread;
        splash.speed = 300.0f;
        splash.burst(c.count);
        ASSERT_EQ(static_cast<size_t>(c.count), splash.particles.size());
        for (int i = 0; i < c.count; ++i) {
            const Particle* particle = splash.particles[static_cast<size_t>(i)];
            EXPECT_NEAR(0.0f, headingGap(particle, c.first + static_cast<float>(i) * c.between), 1e-4f) << i;
            EXPECT_NEAR(300.0f, std::hypot(particle->velocity.x, particle->velocity.y), 1e-3f);
            EXPECT_EQ(sf::Vector2f(50.0f, 60.0f), particle->position);
            EXPECT_EQ(sf::Vector2f(0.0f, 0.0f), particle->acceleration) << "no gravity";
        }
    }
    ParticleSystemSplash none(1.0f);
    // A burst of zero adds no particles.
    none.burst(0);
    EXPECT_TRUE(none.particles.empty());
}

TEST_F(ParticleSystemKindsTest, ASplashThrowsWithGravityAndSpinAndEndsWithItsLifetime)
{
    ParticleSystemSplash splash(8.0f);
    splash.layer = Screen::frontLayer;
    splash.origin = sf::Vector2f(100.0f, 100.0f);
    splash.direction = sf::Vector2f(0.0f, -1.0f);
    splash.speed = 100.0f;
    splash.lifetime = 0.1f;
    splash.gravity = true;
    splash.spin = true;
    // At -pi / 4 the velocity is about (70.71, -70.71), up and to the right.
    splash.emitAt(-pi / 4.0f);
    Particle* piece = splash.particles[0];
    EXPECT_EQ(sf::Vector2f(0.0f, 500.0f), piece->acceleration);
    EXPECT_TRUE(piece->spinning);

    // Colour and scale are set after the throw and still reach the particle on the next frame, so
    // particles take their look from the system every frame.
    splash.colour = sf::Color(10, 20, 30);
    splash.scale = 0.5f;
    EXPECT_TRUE(frame(splash, 0.04f));
    EXPECT_NEAR(100.0f + 70.7107f * 0.04f, piece->position.x, 1e-3f);
    // Gravity is added to the speed before the move: y changes by (-70.71 + 500 * 0.04) * 0.04 and
    // not by the starting speed alone.
    EXPECT_NEAR(100.0f + (-70.7107f + 500.0f * 0.04f) * 0.04f, piece->position.y, 1e-3f) << "falls as it flies";
    // Rotation is the horizontal speed times the time times 4.
    EXPECT_NEAR(70.7107f * 0.04f * 4.0f, piece->rotation, 1e-3f) << "turns with its horizontal speed";
    EXPECT_EQ(sf::Color(10, 20, 30), piece->colour) << "particles look as the system says";
    EXPECT_EQ(0.5f, piece->scale);
    EXPECT_TRUE(frame(splash, 0.04f));
    // Three frames of 0.04 s make 0.12 s, which is past the lifetime of 0.1 s.
    EXPECT_FALSE(frame(splash, 0.04f)) << "0.12 s is past a lifetime of 0.1 s";
    // The particle is still held after the system's last update; it goes when the system does.
    EXPECT_EQ(1u, splash.particles.size()) << "the particles end with the system";
}

TEST_F(ParticleSystemKindsTest, SmokeEmitsWhileMoreThanAnIntervalHasBuiltUpAndCarriesTheRest)
{
    struct Case {
        float built;
        size_t puffs;
        float left;
    };
    // At an interval of 0.07, exactly 0.07 built up emits nothing because more than an interval is
    // needed; 0.071 emits one puff and leaves 0.001; 0.2 emits two puffs and leaves 0.2 - 0.14 =
    // 0.06.
    const Case cases[] = {
        {0.07f,  0, 0.07f },
        {0.071f, 1, 0.001f},
        {0.2f,   2, 0.06f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        ParticleSystemSmoke smoke;
        smoke.origin = sf::Vector2f(30.0f, 40.0f);
        smoke.accumulator = c.built;
        // A zero advance means the update adds no time, so only the preset accumulator decides how
        // many puffs come out.
        frameTimer->advance(0);
        EXPECT_TRUE(smoke.update());
        ASSERT_EQ(c.puffs, smoke.particles.size());
        EXPECT_NEAR(c.left, smoke.accumulator, 1e-6f);
        for (const Particle* puff : smoke.particles) {
            EXPECT_EQ(sf::Vector2f(30.0f, 40.0f), puff->position);
            EXPECT_EQ(sf::Vector2f(0.0f, -20.0f), puff->velocity) << "puffs rise";
        }
    }
}

// A puff of a white trail fades by 250 and grows to 2.3 times over 0.35 s.
TEST_F(ParticleSystemKindsTest, APuffSwaysGrowsAndFadesOverItsLifetime)
{
    struct Case {
        float age;
        bool kept;
        float scale;
        int alpha;
        float sway;
    };
    // Scale is 1 + 1.3 * age / 0.35 and alpha is 255 - 250 * age / 0.35: at 0.14 s that gives 1.52
    // and 155. The sway is sin(age * 20) * (age + 2). At 0.351 s the puff is no longer kept, but
    // its values are still worked out.
    const Case cases[] = {
        {0.0f,   true,  1.0f,     255, 0.0f                                    },
        {0.14f,  true,  1.52f,    155, std::sin(0.14f * 20.0f) * (0.14f + 2.0f)},
        {0.35f,  true,  2.3f,     5,   std::sin(0.35f * 20.0f) * (0.35f + 2.0f)},
        {0.351f, false, 2.30371f, 4,   std::sin(0.351f * 20.0f) * 2.351f       },
    };
    ParticleSystemSmoke smoke;
    smoke.emit();
    Particle& puff = *smoke.particles[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        puff.age = c.age;
        EXPECT_EQ(c.kept, smoke.updateParticle(puff));
        EXPECT_NEAR(c.scale, puff.scale, 1e-4f);
        EXPECT_NEAR(c.alpha, puff.colour.a, 1);
        EXPECT_NEAR(c.sway, puff.offset.x, 1e-4f);
        EXPECT_EQ(0.0f, puff.offset.y);
    }

    // A translucent trail runs out of alpha before the end and stays clear.
    smoke.colour = sf::Color(255, 255, 255, 100);
    puff.age = 0.3f;
    EXPECT_TRUE(smoke.updateParticle(puff));
    // 100 - 250 * 0.3 / 0.35 would be below zero, so the alpha stops at 0 while the puff is still
    // kept.
    EXPECT_EQ(0, puff.colour.a);
}

TEST_F(ParticleSystemKindsTest, SmokeLivesWhileItEmitsOrItsPuffsRemain)
{
    ParticleSystemSmoke smoke;
    smoke.layer = Screen::worldLayer;
    smoke.emit(); // a trail puffs once when it starts
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(frame(smoke, 0.033f));
    }
    // The first puff comes from emit; four more come at every 0.07 s within 0.33 s, and none is
    // yet older than 0.35 s.
    EXPECT_EQ(5u, smoke.particles.size()) << "and then once per 0.07 s of 0.33";
    smoke.emitting = false;
    int frames = 0;
    // frames counts only the updates that returned true; the update that ends the smoke is not
    // counted.
    while (frame(smoke, 0.033f) && frames < 100) {
        ++frames;
    }
    EXPECT_TRUE(smoke.particles.empty());
    EXPECT_EQ(9, frames) << "the last puff, 0.066 s old when the emitting stopped, lasts 0.35 s";
}

TEST_F(ParticleSystemKindsTest, AWindStreamFillsItsAreaAndBlowsAcrossIt)
{
    struct Case {
        const char* what;
        Direction direction;
        float speed;
        size_t particles; // in the area at the start
        float interval;
        float upwindEdge;
        sf::Vector2f velocity; // before the random factor of 0.75 to 1.25
    };
    const sf::Vector2f topLeft(100.0f, 200.0f);
    const Case cases[] = {
        {"64 by 64, 50 to the right", DIRECTION_RIGHT, 50.0f, 7, 64.0f / (7 * 200.0f), 100.0f, {200.0f, 0.0f} },
        {"blowing left",              DIRECTION_LEFT,  50.0f, 7, 64.0f / (7 * 200.0f), 164.0f, {-200.0f, 0.0f}},
        {"blowing up",                DIRECTION_UP,    10.0f, 7, 64.0f / (7 * 40.0f),  264.0f, {0.0f, -40.0f} },
        {"still air",                 DIRECTION_DOWN,  0.0f,  7, INFINITY,             200.0f, {0.0f, 0.0f}   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystemWind wind(c.direction, topLeft, sf::Vector2f(64.0f, 64.0f), c.speed);
        EXPECT_EQ(Screen::waterLayer, wind.layer);
        EXPECT_FALSE(wind.realTime);
        EXPECT_TRUE(wind.hasUsableSettings());
        EXPECT_EQ(sf::FloatRect(100.0f, 200.0f, 64.0f, 64.0f), wind.area);
        EXPECT_FLOAT_EQ(c.interval, wind.interval);
        EXPECT_EQ(c.upwindEdge, wind.upwindEdge);
        EXPECT_EQ(64.0f, wind.crossSize);
        // crossStart is the area's top for horizontal wind and its left side for vertical wind, so
        // it marks where the cross axis begins.
        EXPECT_EQ(c.direction == DIRECTION_LEFT || c.direction == DIRECTION_RIGHT ? 200.0f : 100.0f, wind.crossStart);
        ASSERT_EQ(c.particles, wind.particles.size());
        for (const Particle* particle : wind.particles) {
            // Anywhere in the area, its far sides included until the first move.
            EXPECT_GE(particle->position.x, 100.0f);
            EXPECT_LE(particle->position.x, 164.0f);
            EXPECT_GE(particle->position.y, 200.0f);
            EXPECT_LE(particle->position.y, 264.0f);
            EXPECT_EQ(sf::Color(255, 255, 255, 180), particle->colour);
            for (const float part : {particle->velocity.x, particle->velocity.y}) {
                const float pushed = part == particle->velocity.x ? c.velocity.x : c.velocity.y;
                // Each velocity part has the size of the matching pushed part times a random
                // factor from 0.75 to 1.25, with a small tolerance for rounding.
                EXPECT_GE(std::fabs(part), std::fabs(pushed) * 0.75f - 1e-3f);
                EXPECT_LE(std::fabs(part), std::fabs(pushed) * 1.25f + 1e-3f);
            }
        }
    }
}

TEST_F(ParticleSystemKindsTest, NewWindParticlesEnterAtTheUpwindSideAndLeaveAtTheOther)
{
    ParticleSystemWind wind(DIRECTION_LEFT, sf::Vector2f(100.0f, 200.0f), sf::Vector2f(64.0f, 64.0f), 50.0f);
    // 1.5 intervals built up emit one particle, 7 + 1 = 8, and leave half an interval.
    wind.accumulator = wind.interval * 1.5f;
    frameTimer->advance(0);
    wind.update();
    ASSERT_EQ(8u, wind.particles.size());
    const Particle* entered = wind.particles.back();
    EXPECT_EQ(164.0f, entered->position.x) << "on the right side, outside until it moves";
    // The new particle sits on the right side at x 164, which the area's contains leaves out.
    EXPECT_FALSE(wind.area.contains(entered->position));
    EXPECT_NEAR(wind.interval * 0.5f, wind.accumulator, 1e-6f);
    // With no time passed the particle does not move, so it stays outside and is dropped.
    wind.updateAndDrawParticles();
    EXPECT_EQ(wind.particles.end(), std::find(wind.particles.begin(), wind.particles.end(), entered))
        << "a particle that has not moved is dropped outside";

    wind.accumulator = wind.interval;
    // 20000 microseconds is 0.02 s, and even the slowest speed of 200 * 0.75 = 150 moves the
    // particle at least 3 pixels into the area before the keep test.
    frameTimer->advance(20000);
    wind.update();
    ASSERT_FALSE(wind.particles.empty());
    const Particle* next = wind.particles.back();
    EXPECT_EQ(164.0f, next->position.x);
    wind.updateAndDrawParticles();
    ASSERT_EQ(next, wind.particles.back()) << "it moves in before the keep test";
    EXPECT_LT(next->position.x, 164.0f - 150.0f * 0.02f + 1e-3f);
    EXPECT_TRUE(wind.area.contains(next->position));

    // The game step drives it: a frozen level freezes the stream.
    const sf::Vector2f before = next->position;
    frameTimer->advance(20000);
    // realTime is false, so the stream follows the game step, and a paused frame gives it a zero
    // step.
    frameTimer->pauseFrame();
    wind.update();
    wind.updateAndDrawParticles();
    EXPECT_EQ(before, next->position);
}

// A stream that blows nowhere at a speed, or backwards, would emit without
// end: it says its settings are unusable and emits no more.
TEST_F(ParticleSystemKindsTest, AWindWithoutADirectionOrWithANegativeSpeedEmitsNoMore)
{
    struct Case {
        const char* what;
        Direction direction;
        float speed;
        bool usable;
    };
    const Case cases[] = {
        {"no direction, a speed", DIRECTION_NONE,  50.0f,  false},
        {"backwards",             DIRECTION_RIGHT, -10.0f, false},
        {"no direction, still",   DIRECTION_NONE,  0.0f,   true },
        {"still air",             DIRECTION_UP,    0.0f,   true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystemWind wind(c.direction, sf::Vector2f(0.0f, 0.0f), sf::Vector2f(64.0f, 64.0f), c.speed);
        EXPECT_EQ(c.usable, wind.hasUsableSettings());
        const size_t first = wind.particles.size();
        // 500 frames of 0.04 s are 20 s of game time.
        for (int i = 0; i < 500; ++i) {
            EXPECT_TRUE(frame(wind, 0.04f));
        }
        EXPECT_LE(wind.particles.size(), first) << "nothing more emitted in 20 s";
    }
}

} // namespace
} // namespace zev
