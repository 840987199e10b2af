/*
 * Checks the one-shot effects that are built on particle systems: splashes, breaks, sparks, smoke
 * trails and falling boulders, with only the log, database, screen and frame timer services
 * running. frame() copies one map pass. It moves the frame timer on by a step, updates the effect,
 * then draws it, and returns whether the update kept the effect alive. Headings come from the
 * particles' velocities and are compared modulo a full turn, so -pi and pi count as the same
 * direction. Effects are checked through their public particle system, splash or smoke, so each
 * test reads positions, scales and angles straight from the particles.
 */
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/content/Database.h"
#include "core/util/Geometry.h"
#include "support/Services.h"
#include "support/TestSupport.h"
#include "world/bosses/Boss.h"
#include "world/effects/EffectBreak.h"
#include "world/effects/EffectFall.h"
#include "world/effects/EffectSplash.h"
#include "world/effects/ImpactSpark.h"
#include "world/effects/ParticleSystemSmoke.h"
#include "world/effects/ParticleSystemSplash.h"
#include "world/effects/TracerSmoke.h"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zev {
namespace {

// A boss that counts the boulders that reached it.
class Target : public Boss {
public:
    explicit Target(const json_t* object)
        : Boss(nullptr, object)
    {
    }

    void onBoulderHit() override { ++hits; }

    // Counted by onBoulderHit; the boulder test expects exactly one hit.
    int hits = 0;
};

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a display the test is skipped before any service starts.
        ORBISCA_REQUIRE_DISPLAY();
        services.start(
            test::only({test::SERVICE_LOG, test::SERVICE_DATABASE, test::SERVICE_SCREEN, test::SERVICE_FRAME_TIMER})
                .logLevel(LOG_ERR + 1)
                .createLayers());
    }

    // One frame as the map runs an effect: its update, then its drawing.
    static bool frame(Effect& effect, float seconds = 0.02f)
    {
        // Seconds become whole microseconds, so the default 0.02 s advances the timer by 20000.
        frameTimer->advance(static_cast<int64_t>(std::lround(seconds * 1e6)));
        const bool alive = effect.update();
        effect.draw();
        return alive;
    }

    static std::vector<float> headings(const ParticleSystemSplash& splash)
    {
        std::vector<float> angles;
        for (const Particle* particle : splash.particles) {
            // Screen y grows downward, so a negative angle points up and pi / 2 points straight
            // down.
            angles.push_back(std::atan2(particle->velocity.y, particle->velocity.x));
        }
        return angles;
    }

    static void expectAngles(const std::vector<float>& expected, const std::vector<float>& actual)
    {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            // remainder maps the difference into -pi to pi, so two headings a full turn apart,
            // such as -pi and pi, count as equal.
            EXPECT_NEAR(0.f, std::remainder(expected[i] - actual[i], 2.f * pi), 1e-4f) << i;
        }
    }

    test::Services services;
};

TEST_F(EffectsTest, APickUpsSplashCoversTheUpperHalfTurnAndEndsAfterItsLifetime)
{
    EffectSplash splash(sf::Color::White, 8, {100.f, 100.f}, pi / 2.f);
    std::vector<float> expected;
    for (int i = 0; i < 8; ++i) {
        // With 8 drops the headings run from -pi (left) through -pi / 2 (up) to 0 (right) in steps
        // of pi / 7, so both ends of the upper half turn are included.
        expected.push_back(-pi + static_cast<float>(i) * pi / 7.f);
    }
    expectAngles(expected, headings(*splash.splash));
    for (const Particle* drop : splash.splash->particles) {
        EXPECT_NEAR(300.f, std::hypot(drop->velocity.x, drop->velocity.y), 1e-3f);
        EXPECT_EQ(sf::Vector2f(0.f, 0.f), drop->acceleration);
    }
    EXPECT_EQ(Screen::waterLayer, splash.splash->layer);
    EXPECT_TRUE(frame(splash));
    EXPECT_TRUE(frame(splash));
    // Drop 4 heads at -pi + 4 pi / 7, close to straight up, so after two frames (0.04 s) at 300
    // per second it has risen about 12 pixels; the tolerance of 2 covers the slant.
    EXPECT_NEAR(100.f - 300.f * 0.04f, splash.splash->particles[4]->position.y, 2.f) << "nearly straight up";
    frame(splash);
    // The third frame reaches 0.06 s and still returns true; the fourth frame goes past that and
    // ends the splash.
    EXPECT_FALSE(frame(splash)) << "0.06 s";
}

TEST_F(EffectsTest, ADyingCharactersSplashIsAFullTurnWhoseEndsBothFallDown)
{
    // A spread just under pi makes the headings run from -1.5 pi to 0.5 pi, a full turn whose
    // first and last drops both point down.
    EffectSplash splash(sf::Color::White, 16, {0.f, 0.f}, 3.1415925f);
    std::vector<float> expected;
    for (int i = 0; i < 16; ++i) {
        expected.push_back(-1.5f * pi + static_cast<float>(i) * 2.f * pi / 15.f);
    }
    expectAngles(expected, headings(*splash.splash));
    const std::vector<float> angles = headings(*splash.splash);
    EXPECT_NEAR(pi / 2.f, angles.front(), 1e-4f);
    EXPECT_NEAR(pi / 2.f, angles.back(), 1e-4f);
}

TEST_F(EffectsTest, ABreakThrowsFourQuartersThatFallSpinAndShrinkToNothing)
{
    sf::Texture texture;
    ASSERT_TRUE(texture.create(32, 16));
    sf::Sprite frameSprite(texture, sf::IntRect(16, 0, 16, 16));
    // The frame shows the right 16 by 16 half of a 32 by 16 texture; the break splits it into four
    // 8 by 8 quarters that share that texture.
    EffectBreak pieces(&frameSprite, {100.f, 100.f}, 0.25f, 100.f);
    const ParticleSystemSplash& splash = *pieces.splash;
    ASSERT_EQ(4u, splash.particles.size());
    EXPECT_EQ(&texture, splash.shape->getTexture());
    EXPECT_EQ(sf::Vector2f(8.f, 8.f), splash.shape->getSize());
    // Each quarter starts at its own centre, 4 pixels from the middle (100, 100) in each
    // direction, in the order top-left, top-right, bottom-right, bottom-left.
    const sf::Vector2f starts[] = {
        {96.f,  96.f },
        {104.f, 96.f },
        {104.f, 104.f},
        {96.f,  104.f}
    };
    const sf::IntRect quarters[] = {
        {16, 0, 8, 8},
        {24, 0, 8, 8},
        {24, 8, 8, 8},
        {16, 8, 8, 8}
    };
    // Each quarter flies diagonally away from the middle, in the same order as the starts.
    expectAngles({-0.75f * pi, -0.25f * pi, 0.25f * pi, 0.75f * pi}, headings(splash));
    for (size_t i = 0; i < 4; ++i) {
        const Particle& piece = *splash.particles[i];
        EXPECT_EQ(starts[i], piece.position) << i;
        EXPECT_EQ(quarters[i], piece.textureRect) << i;
        EXPECT_EQ(sf::Vector2f(0.f, 500.f), piece.acceleration) << i;
        EXPECT_TRUE(piece.spinning) << i;
    }
    EXPECT_EQ(Screen::frontLayer, splash.layer);

    const float rising = splash.particles[0]->velocity.y;
    std::vector<float> scales;
    int frames = 0;
    // The loop stops at the first frame that returns false, and the cap of 10 keeps a broken
    // lifetime from looping forever.
    while (frame(pieces, 0.04f) && frames < 10) {
        scales.push_back(splash.particles[0]->scale);
        ++frames;
    }
    // Six frames of 0.04 s reach 0.24 s; the seventh reaches 0.28 s, which is past the lifetime of
    // 0.25 s, and returns false.
    EXPECT_EQ(6, frames) << "0.25 s";
    ASSERT_EQ(6u, scales.size());
    // By the time gone before each frame.
    EXPECT_FLOAT_EQ(1.f, scales[0]);
    // The scale goes from 1 down to 0 over the lifetime: at 0.04 s it is 1 - 0.04 / 0.25 = 0.84,
    // and at 0.2 s it is 0.2.
    EXPECT_NEAR(0.84f, scales[1], 1e-5f);
    EXPECT_NEAR(0.2f, scales[5], 1e-5f);
    EXPECT_NE(0.f, splash.particles[0]->rotation) << "spinning";
    // Seven updates of 0.04 s make 0.28 s, and gravity of 500 adds 140 to the upward starting
    // speed.
    EXPECT_NEAR(rising + 500.f * 0.28f, splash.particles[0]->velocity.y, 1e-3f) << "falling, over seven drawings";
}

TEST_F(EffectsTest, ABreakWithoutAFrameHasNoPieces)
{
    // Without a frame sprite there is nothing to cut, yet the effect still reports that it is
    // alive.
    EffectBreak pieces(nullptr, {100.f, 100.f}, 0.25f, 100.f);
    EXPECT_TRUE(pieces.splash->particles.empty());
    EXPECT_TRUE(frame(pieces));
}

TEST_F(EffectsTest, ASparkThrowsFourFallingSparksBackFromTheWall)
{
    // The spark leaves a wall whose normal points left; its four sparks fan over half a turn
    // around that normal in steps of pi / 3.
    ImpactSpark spark(sf::Color::Yellow, {50.f, 60.f}, {-1.f, 0.f});
    const ParticleSystemSplash& sparks = *spark.splash;
    // Around the wall's normal, pointing left: from down through left to up.
    expectAngles({pi / 2.f, 5.f * pi / 6.f, 7.f * pi / 6.f, 3.f * pi / 2.f}, headings(sparks));
    for (const Particle* particle : sparks.particles) {
        EXPECT_NEAR(100.f, std::hypot(particle->velocity.x, particle->velocity.y), 1e-3f);
        EXPECT_EQ(sf::Vector2f(0.f, 500.f), particle->acceleration);
        EXPECT_EQ(sf::Color::Yellow, particle->colour);
    }
    EXPECT_EQ(sf::Vector2f(1.f, 1.f), sparks.shape->getSize());
    EXPECT_EQ(Screen::waterLayer, sparks.layer);
    EXPECT_EQ(sf::Vector2f(-1.f, 0.f), spark.direction);
    int frames = 0;
    while (frame(spark) && frames < 20) {
        ++frames;
    }
    // 0.1 s at 0.02 s per frame is about 5 frames, and the tolerance allows anything from 3 to 5.
    EXPECT_NEAR(4, frames, 1) << "0.1 s";
}

TEST_F(EffectsTest, ASmokeTrailPuffsBehindItsShotAndEndsWithItsLastPuff)
{
    sf::Vector2f shot(10.f, 10.f);
    // The trail keeps a pointer to the shot's position, so when the test moves shot, the trail
    // moves with it.
    TracerSmoke trail(&shot);
    trail.colour = sf::Color(128, 128, 128, 200);
    // Starting the trail emits its first puff at once instead of waiting for an interval to pass.
    trail.start();
    const ParticleSystemSmoke& smoke = *trail.smoke;
    ASSERT_EQ(1u, smoke.particles.size()) << "one puff at once";
    EXPECT_EQ(shot, smoke.particles[0]->position);
    EXPECT_EQ(sf::Color(128, 128, 128, 200), smoke.particles[0]->colour);
    EXPECT_EQ(Screen::worldLayer, smoke.layer);
    for (int n = 0; n < 20; ++n) {
        shot.x += 4.f;
        EXPECT_TRUE(frame(trail));
    }
    EXPECT_EQ(shot, smoke.origin) << "it follows the shot";
    // 20 frames make 0.4 s; with a new puff every 0.07 s and each one living 0.35 s, 5 are alive
    // at that point.
    EXPECT_EQ(5u, smoke.particles.size()) << "a puff every 0.07 s, each lasting 0.35 s";

    trail.active = false;
    int frames = 0;
    while (frame(trail) && frames < 50) {
        ++frames;
    }
    EXPECT_FALSE(smoke.emitting);
    EXPECT_TRUE(smoke.particles.empty());
    EXPECT_GT(frames, 0);
    // 18 frames of 0.02 s are 0.36 s, which is just past the last puff's lifetime.
    EXPECT_LE(frames, 18) << "no longer than the last puff's 0.35 s";
}

TEST_F(EffectsTest, ABoulderTellsItsBossOnceInTheUpdateItPassesItsLine)
{
    json_t* object = json_pack("{s:i, s:s}", "id", 1, "name", "Main");
    Target boss(object);
    json_decref(object);
    // The boulder falls from y 0 toward its boss's line at y 50.
    EffectFall boulder(&boss, nullptr, {100.f, 0.f}, 50.f);
    EXPECT_EQ(sf::Vector2f(1.f, 1.f), boulder.body.size);
    int frames = 0;
    while (frame(boulder)) {
        // While the boulder is still alive it has not passed the line and the boss has not been
        // told, so the single hit comes in the same update that ends the boulder.
        EXPECT_EQ(0, boss.hits);
        EXPECT_LE(boulder.body.position.y, 50.f);
        ++frames;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(1, boss.hits);
    EXPECT_GT(boulder.body.position.y, 50.f);
    // y after n frames of 0.02 s is 500 * 0.0004 * n (n + 1) / 2: past 50 at n = 22.
    EXPECT_EQ(21, frames);
}

} // namespace
} // namespace zev
