// Water and wind areas, and how the world's layers stack what they draw.
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/effects/ParticleSystemWind.h"
#include "world/objects/MapObjectDecor.h"
#include "world/objects/MapObjectWater.h"
#include "world/objects/MapObjectWind.h"

#include <SFML/Graphics/RenderTexture.hpp>

namespace zev {
namespace {

// Each test loads the "Triggers" map through the fixture's start(), but only when the base SetUp
// did not mark the test skipped. The two helpers read back the drawn frame and compare colours
// loosely.
class TriggersTest : public test::ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            // Skipped tests load no map.
            start("Triggers");
        }
    }

    // Layers 1 to 3 at their own size, composed as the window shows them.
    sf::Image composed()
    {
        // The target has the camera's view size, so pixel coordinates in the tests are view
        // coordinates. It is cleared to black, so a pixel that no layer covers reads black.
        sf::RenderTexture target;
        target.create(static_cast<unsigned>(Camera::viewWidth), static_cast<unsigned>(Camera::viewHeight));
        target.clear(sf::Color::Black);
        screen->fitToWindow(target);
        screen->display(target);
        // SFML updates a RenderTexture's texture only on display(), so it has to come before
        // copyToImage.
        target.display();
        return target.getTexture().copyToImage();
    }

    static bool near(const sf::Color& a, const sf::Color& b)
    {
        // Each channel may differ by at most 2 either way, and alpha is ignored. For example, 63
        // and 65 match but 63 and 66 do not. This leaves room for rounding when layers are
        // blended.
        auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }
};

// The player's 16x16 box spans y 108 to 124, inside the water rectangle's 100 to 132. On each of
// the three frames, physics.water holds the water's top edge, 100.
TEST_F(TriggersTest, WaterGivesThePlayerItsSurfaceForEachFrameOfContact)
{
    Character* player = addPlayer({20.f, 108.f, 16.f, 16.f}, "Flyer");
    EXPECT_EQ(sf::FloatRect(0.f, 100.f, 64.f, 32.f), object<MapObjectWater>(1)->body.rect);
    std::vector<float> surfaces;
    play(3, [&](int) { surfaces.push_back(player->physics.water); });
    EXPECT_EQ((std::vector<float>{100.f, 100.f, 100.f}), surfaces);

    // At y 200 the box is well below the water's bottom edge at 132.
    player->teleport({20.f, 200.f, 16.f, 16.f});
    play(1);
    EXPECT_EQ(0.f, player->physics.water) << "the motion clears it, and no water set it again";
}

// The first player stands in the rightward wind and the second in an updraft at x 220. Each gets 5
// frames to settle before its position is taken.
TEST_F(TriggersTest, WindDragsThePlayerAlongButAnUpdraftLeavesAStandingPlayer)
{
    Character* player = addPlayer({104.f, 224.f, 16.f, 16.f});
    play(5);
    ASSERT_TRUE(player->physics.onGround);
    const float x = player->physics.position.x;
    play(50);
    EXPECT_NEAR(x + 50.f, player->physics.position.x, 0.01f) << "\"right\" 50 moves it 50 pixels in a second";
    // A box placed at y 224 has its centre at 232, so this shows the wind moved it only sideways.
    EXPECT_FLOAT_EQ(232.f, player->physics.position.y);

    player->teleport({220.f, 224.f, 16.f, 16.f});
    play(5);
    const sf::Vector2f standing = player->physics.position;
    play(50);
    EXPECT_EQ(standing, player->physics.position) << "\"up\" does not lift a player on the ground";
}

// The area, the starting count of 7 and the push of (50, 0) are checked first, so a failure later
// in the loop is about movement, not setup.
TEST_F(TriggersTest, AStreamOfSevenStaysInsideItsArea)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    const MapObjectWind* wind = object<MapObjectWind>(2);
    const sf::FloatRect area(100.f, 176.f, 64.f, 64.f);
    EXPECT_EQ(area, wind->particles->area);
    EXPECT_EQ(7u, wind->particles->particles.size());
    EXPECT_EQ(sf::Vector2f(50.f, 0.f), wind->push);
    for (int frame = 0; frame < 100; ++frame) {
        // Each frame is both played and drawn before the particles are checked, so whatever either
        // step does to them is covered. ASSERT stops at the first stray particle, and the message
        // names its frame.
        play(1);
        drawMap();
        for (const Particle* particle : wind->particles->particles) {
            ASSERT_TRUE(area.contains(particle->position)) << "frame " << frame;
        }
    }
    // The count may drift from 7 but must stay between 4 and 12.
    EXPECT_GE(wind->particles->particles.size(), 4u);
    EXPECT_LE(wind->particles->particles.size(), 12u);
}

// The three pixels show the stacking order. Water alone, water over a sprite, and a grey block
// with no blue, which proves the block is drawn after the water.
TEST_F(TriggersTest, WaterLiesBetweenTheSpritesAndTheBlocks)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    play(1);
    drawMap();
    const sf::Image image = composed();
    // Half-transparent blue on its own layer, which is itself blended again.
    EXPECT_TRUE(near(sf::Color(0, 0, 63), image.getPixel(298, 198))) << "water alone";
    // The red channel comes from the layer-1 sprite, and the blue from the water drawn over it.
    EXPECT_TRUE(near(sf::Color(128, 0, 63), image.getPixel(302, 202))) << "water over a layer-1 sprite";
    EXPECT_TRUE(near(sf::Color(128, 128, 128), image.getPixel(312, 212))) << "a block over the water";
}

TEST_F(TriggersTest, AMirroredForegroundDecorationCoversACharacter)
{
    addPlayer({20.f, 224.f, 16.f, 16.f});
    // The enemy's box corner (340, 208) gives a centre of (348, 216), 8 pixels in on each axis.
    Character* passer = addEnemy({340.f, 208.f, 16.f, 16.f}, "Flyer");
    EXPECT_EQ(sf::Vector2f(348.f, 216.f), passer->physics.position);
    const MapObjectDecor* decor = object<MapObjectDecor>(7);
    EXPECT_EQ(Screen::frontLayer, decor->sprite->layer);
    play(1);
    drawMap();
    const sf::Image image = composed();
    // Sampling 4 pixels either side of x 348 and y 208 hits one quarter each. Red, which is the
    // top-left quarter, appears on the right because the sprite is mirrored.
    EXPECT_EQ(sf::Color::Red, image.getPixel(352, 204)) << "its top-left quarter drawn on the right";
    EXPECT_EQ(sf::Color::Green, image.getPixel(344, 204));
    EXPECT_EQ(sf::Color::Blue, image.getPixel(344, 212));
    // The decoration's colour shows here even though the character's box covers this pixel,
    // because the decoration is on the front layer.
    EXPECT_EQ(sf::Color::Yellow, image.getPixel(352, 212)) << "over the character";
    EXPECT_EQ(sf::Color::White, image.getPixel(348, 220)) << "the character below the decoration";
    // The log text is printed only if some problem line was written.
    EXPECT_EQ(0, problemLines()) << logText();
}

} // namespace
} // namespace zev
