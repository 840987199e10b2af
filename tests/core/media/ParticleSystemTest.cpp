/*
 * Checks particle systems: the star field's first fill, with its grey-to-speed mapping; star entry
 * from built-up time; movement and removal past the left edge under the game or real step; and
 * drawing on the background layer, where one batched draw must match the shared shape drawn once
 * per particle. SetUp starts log, screen and frame timer, clears the screen and fixes the random
 * seed so the field is repeatable. frame advances the timer by a step given in seconds (converted
 * to microseconds) and then calls update, which lets stars enter, before updateAndDrawParticles.
 */
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/media/ParticleSystemStars.h"
#include "core/util/Utility.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zev {
namespace {

// Frames are driven with made-up steps; the star field draws on the
// background layer.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        services.start(test::only({test::SERVICE_LOG, test::SERVICE_SCREEN, test::SERVICE_FRAME_TIMER}).createLayers());
        screen->clear();
        // A fixed seed makes the 70 random stars the same on every run, which the count of seven
        // greys relies on.
        seedRandom(7);
    }

    test::Services services;

    // seconds × 1e6 is rounded, not truncated, so 0.02 s becomes exactly 20000 µs.
    static void frame(ParticleSystem& system, float seconds)
    {
        frameTimer->advance(static_cast<int64_t>(std::lround(seconds * 1e6)));
        system.update();
        system.updateAndDrawParticles();
    }

    // display() must come before the copy so that the texture holds what was drawn.
    static sf::Color pixel(int x, int y)
    {
        screen->getLayer(Screen::backgroundLayer)->display();
        return screen->getLayer(Screen::backgroundLayer)->getTexture().copyToImage().getPixel(x, y);
    }
};

TEST_F(ParticleSystemTest, TheFieldStartsFullOfGreyStarsAndTheBrighterMoveFaster)
{
    ParticleSystemStars stars(512, 384, 70);
    ASSERT_EQ(70u, stars.particles.size());
    std::set<int> greys;
    for (const Particle* star : stars.particles) {
        EXPECT_EQ(stars.shape, star->shape) << "one shared shape";
        EXPECT_GE(star->position.x, 0.0f);
        EXPECT_LT(star->position.x, 512.0f);
        EXPECT_GE(star->position.y, 0.0f);
        EXPECT_LT(star->position.y, 384.0f);
        const int grey = star->colour.r;
        EXPECT_EQ(sf::Color(grey, grey, grey, 255), star->colour);
        // Greys are multiples of 16 from 32 to 128: seven values.
        ASSERT_EQ(0, grey % 16);
        ASSERT_GE(grey, 32);
        ASSERT_LE(grey, 128);
        greys.insert(grey);
        // From 120 px/s at grey 32 to 240 px/s at grey 128: 512 / 240 s to cross the field, or 512 / 120.
        EXPECT_FLOAT_EQ(-120.0f - 20.0f * static_cast<float>(grey / 16 - 2), star->velocity.x);
        EXPECT_EQ(0.0f, star->velocity.y);
    }
    EXPECT_EQ(7u, greys.size()) << "seventy stars show all seven kinds";
    EXPECT_EQ(sf::Vector2f(1.0f, 1.0f), stars.shape->getOrigin()) << "a 2 px square centred";
}

// A star enters at the right edge each time more than 0.05 s has built up;
// the rest carries over.
TEST_F(ParticleSystemTest, StarsEnterAtTheRightEdgeWhileMoreThanAnIntervalHasBuiltUp)
{
    struct Case {
        float built;
        size_t entered;
        float left;
    };
    // 0.05 s exactly lets no star in; 0.051 s lets one in and keeps 0.001 s; 0.17 s lets three in
    // and keeps 0.17 − 0.15 = 0.02 s.
    const Case cases[] = {
        {0.05f,  0, 0.05f },
        {0.051f, 1, 0.001f},
        {0.17f,  3, 0.02f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        ParticleSystemStars stars(512, 384, 0);
        // The built-up time is set directly, and a zero step follows so that the frame adds none
        // of its own.
        stars.accumulator = c.built;
        frameTimer->advance(0);
        EXPECT_TRUE(stars.update());
        ASSERT_EQ(c.entered, stars.particles.size());
        EXPECT_NEAR(c.left, stars.accumulator, 1e-6f);
        for (const Particle* star : stars.particles) {
            // Each new star starts at the field's width, its right edge.
            EXPECT_EQ(512.0f, star->position.x);
        }
    }
}

TEST_F(ParticleSystemTest, StarsMoveOnTheirStepAndGoOnlyPastTheLeftEdge)
{
    ParticleSystemStars stars(512, 384, 0);
    // Set so that the pause below can show the real step moving stars.
    stars.realTime = true;
    stars.emit(512);
    stars.emit(512);
    Particle* leaving = stars.particles[0];
    leaving->position = sf::Vector2f(2.0f, 10.0f);
    leaving->velocity = sf::Vector2f(-100.0f, 0.0f);
    // Called after the move so that the trail starts at (2, 10) and not at the position emit gave.
    leaving->resetTrail();
    Particle* stays = stars.particles[1];
    stays->position = sf::Vector2f(100.0f, 50.0f);
    stays->velocity = sf::Vector2f(-100.0f, 0.0f);

    frame(stars, 0.02f); // to x 0: still in
    // The two 20 ms frames add up to 0.04 s, under the entry interval, so no new star changes
    // these counts.
    ASSERT_EQ(2u, stars.particles.size());
    // 2 − 100 × 0.02 = 0: a star exactly on the left edge is kept.
    EXPECT_NEAR(0.0f, leaving->position.x, 1e-4f);
    EXPECT_EQ(sf::Vector2f(2.0f, 10.0f), leaving->trail.b) << "the trail runs back to where it was";
    frame(stars, 0.02f); // past the left edge
    ASSERT_EQ(1u, stars.particles.size());
    // The removed star was first, and the remaining star moves up to index 0.
    EXPECT_EQ(stays, stars.particles[0]);
    // Two frames at −100 px/s from x 100: 100 − 2 − 2 = 96.
    EXPECT_NEAR(96.0f, stays->position.x, 1e-3f);

    // The real step moves it even while the game step is frozen.
    frameTimer->advance(20000);
    // Pausing freezes the game step while the 20 ms real step remains.
    frameTimer->pauseFrame();
    stars.updateAndDrawParticles();
    // With realTime on, the real step moves the star 2 px.
    EXPECT_NEAR(94.0f, stays->position.x, 1e-3f);
    stars.realTime = false;
    stars.updateAndDrawParticles();
    // With realTime off, the frozen game step leaves it where it is.
    EXPECT_NEAR(94.0f, stays->position.x, 1e-3f);
}

TEST_F(ParticleSystemTest, EachKeptParticleIsDrawnInItsOwnLookOnTheSystemsLayer)
{
    ParticleSystemStars stars(512, 384, 0);
    stars.emit(512);
    stars.emit(512);
    // Half-pixel positions put each 2 px square on whole pixels, e.g. 99.5 to 101.5 covers pixel
    // 100.
    stars.particles[0]->position = sf::Vector2f(100.5f, 50.5f);
    stars.particles[0]->velocity = sf::Vector2f(0.0f, 0.0f);
    stars.particles[0]->colour = sf::Color(200, 0, 0);
    stars.particles[1]->position = sf::Vector2f(300.5f, 60.5f);
    stars.particles[1]->velocity = sf::Vector2f(0.0f, 0.0f);
    stars.particles[1]->offset = sf::Vector2f(10.0f, 0.0f);
    stars.particles[1]->scale = 2.0f;
    stars.particles[1]->colour = sf::Color(0, 0, 200);
    frameTimer->advance(0);
    stars.updateAndDrawParticles();
    EXPECT_EQ(sf::Color(200, 0, 0), pixel(100, 50));
    // Centre 300.5 + 10 = 310.5, half-width 2 at scale 2, so it covers 308.5 to 312.5 and 58.5 to
    // 62.5: pixels 309–311 and 59–61.
    EXPECT_EQ(sf::Color(0, 0, 200), pixel(309, 59)) << "moved by its offset, 4 px wide at scale 2";
    EXPECT_EQ(sf::Color(0, 0, 200), pixel(311, 61));
    // The unshifted position stays black, so the offset moves the drawing rather than adding to
    // it.
    EXPECT_EQ(sf::Color(0, 0, 0), pixel(300, 60));
}

// Keeps every particle where it is.
class StillParticles : public ParticleSystem {
public:
    StillParticles()
        : ParticleSystem(3.0f)
    {
    }
    // Returning true for every particle means none moves and none leaves, so both passes draw the
    // same set.
    bool updateParticle(Particle&) override { return true; }
};

// The particles' one draw against the shared shape dressed and drawn for each,
// turned, scaled, moved by an offset, textured and overlapping half-see-through.
TEST_F(ParticleSystemTest, OneDrawOfAllParticlesMatchesTheSharedShapeDrawnForEach)
{
    sf::Image image;
    image.create(8, 8);
    for (unsigned x = 0; x < 8; ++x) {
        for (unsigned y = 0; y < 8; ++y) {
            // Red rises with x and green with y, so a wrong texture rectangle shows as a different
            // colour.
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 32), static_cast<sf::Uint8>(y * 32), 90));
        }
    }
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    for (const sf::Texture* used :
         {static_cast<const sf::Texture*>(nullptr), static_cast<const sf::Texture*>(&texture)}) {
        StillParticles system;
        // Setting the texture on the shared shape makes both passes read it; the null round covers
        // untextured drawing.
        system.shape->setTexture(used);
        for (int i = 0; i < 40; ++i) {
            Particle& particle = system.addParticle(
                sf::Vector2f(20.0f + 9.7f * static_cast<float>(i % 10), 30.0f + 11.3f * static_cast<float>(i / 10)),
                sf::Vector2f(0.0f, 0.0f),
                sf::Color(static_cast<sf::Uint8>(60 + 4 * i), 200, 40, static_cast<sf::Uint8>(i % 2 == 0 ? 255 : 128)));
            particle.rotation = 17.0f * static_cast<float>(i);
            particle.scale = 0.5f + 0.25f * static_cast<float>(i % 7);
            particle.offset = sf::Vector2f(0.25f * static_cast<float>(i % 3), -0.5f);
            particle.textureRect = sf::IntRect(i % 4, i % 5, 1 + i % 4, 2 + i % 3);
        }
        frameTimer->advance(0);
        screen->clear();
        system.updateAndDrawParticles();
        screen->getLayer(Screen::backgroundLayer)->display();
        const sf::Image batched = screen->getLayer(Screen::backgroundLayer)->getTexture().copyToImage();

        screen->clear();
        // The reference pass sets every property on the one shared shape before each draw, in list
        // order.
        for (const Particle* particle : system.particles) {
            sf::RectangleShape* shape = system.shape;
            shape->setPosition(particle->position + particle->offset);
            shape->setTextureRect(particle->textureRect);
            shape->setFillColor(particle->colour);
            shape->setScale(particle->scale, particle->scale);
            shape->setRotation(particle->rotation);
            screen->draw(*shape, Screen::backgroundLayer, SHADING_PLAIN);
        }
        screen->getLayer(Screen::backgroundLayer)->display();
        const sf::Image each = screen->getLayer(Screen::backgroundLayer)->getTexture().copyToImage();

        ASSERT_EQ(batched.getSize(), each.getSize());
        int differing = 0;
        for (unsigned x = 0; x < each.getSize().x; ++x) {
            for (unsigned y = 0; y < each.getSize().y; ++y) {
                differing += batched.getPixel(x, y) != each.getPixel(x, y) ? 1 : 0;
            }
        }
        // An exact match is required; any differing pixel fails the round named in the message.
        EXPECT_EQ(differing, 0) << (used != nullptr ? "textured" : "plain");
    }
}

} // namespace
} // namespace zev
