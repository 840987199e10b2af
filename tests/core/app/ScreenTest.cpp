/*
 * Checks how a Screen stacks its five layers into one window, with layer 0 drawn here at 512x384,
 * layers 1 to 3 as the world at 384x288 and layer 4 as the 800x600 interface, each scaled to the
 * window's height and centred between black bands. A fixture starts only the log and screen
 * services with layers made. Tests draw into layers through the shared screen, then compose a
 * frame as the game does: fitting to the window, displaying into it and reading the pixels back.
 * Further tests cover clearing, mapping window points back to layers, opaque world layers, the
 * composition kept for still frames drawn back from a LayerCopy, brightness, shadings and the
 * camera view.
 */
#include "core/app/Screen.h"

#include "core/app/LayerCopy.h"
#include "core/app/Log.h"
#include "support/LogLines.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace zev {
namespace {

// Both colours are fully opaque, so a pixel read back equals the drawn colour exactly unless a
// tint or blending changes it.
const sf::Color green(0, 200, 0, 255);
const sf::Color blue(0, 0, 255, 255);

// The five layers at the sizes the game uses, composed into an off-screen "window".
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        // Level INFO lets the game's own INFO line in TheKeptCompositionFollowsTheWindowsSize
        // reach the log, where it ends any run of SFML lines.
        services.start(test::only({test::SERVICE_LOG, test::SERVICE_SCREEN}).logLevel(LOG_INFO).createLayers());
    }

    // Draws a plain-shaded rectangle in the layer's own coordinates, so rectangles are given at
    // layer size: 384x288 fills a world layer and 512x384 fills layer 0.
    static void fill(int layer, const sf::FloatRect& rect, const sf::Color& colour)
    {
        sf::RectangleShape shape(sf::Vector2f(rect.width, rect.height));
        shape.setPosition(rect.left, rect.top);
        shape.setFillColor(colour);
        screen->draw(shape, layer, SHADING_PLAIN);
    }

    // One frame as the game runs it, composed into a window of the given size.
    static sf::Image compose(sf::RenderTexture& window)
    {
        // Cleared to black so that the letterbox bands read as black; the window is fitted before
        // every display, as its size may differ between calls.
        window.clear(sf::Color::Black);
        screen->fitToWindow(window);
        screen->display(window);
        // A RenderTexture must be displayed before its texture is read, or the copy may not hold
        // this frame's drawing.
        window.display();
        return window.getTexture().copyToImage();
    }

    static sf::Image layerImage(int layer)
    {
        // The layer's own render texture is displayed before the read for the same reason.
        screen->getLayer(layer)->display();
        return screen->getLayer(layer)->getTexture().copyToImage();
    }

    // Owns the started services for the length of a test; screen and logger below are reached as
    // names outside the fixture.
    test::Services services;
};

TEST_F(ScreenTest, LayersAreLetterboxedAndCentredInAWideWindow)
{
    screen->clear();
    fill(1, sf::FloatRect(0, 0, 384, 288), green);
    fill(4, sf::FloatRect(0, 0, 10, 10), blue);
    fill(4, sf::FloatRect(790, 590, 10, 10), blue);

    sf::RenderTexture window;
    ASSERT_TRUE(window.create(1024, 600));
    const sf::Image image = compose(window);

    // Layer 4 at scale 1 with bands of 112 pixels; layers 1 to 3 cover the same rectangle.
    EXPECT_EQ(image.getPixel(111, 300), sf::Color::Black);
    // 1024 - 800 = 224 columns of band, 112 on each side, so columns 112 to 911 show the picture
    // while 111 and 912 are band.
    EXPECT_EQ(image.getPixel(112, 300), green);
    EXPECT_EQ(image.getPixel(911, 300), green);
    EXPECT_EQ(image.getPixel(912, 300), sf::Color::Black);
    EXPECT_EQ(image.getPixel(112, 0), blue);
    // The 10x10 square at (0,0) of layer 4 lands on columns 112 to 121 and rows 0 to 9, so column
    // 122 already shows the green world beneath; the one at (790,590) lands on 902 to 911 by 590
    // to 599.
    EXPECT_EQ(image.getPixel(121, 9), blue);
    EXPECT_EQ(image.getPixel(122, 9), green);
    EXPECT_EQ(image.getPixel(911, 599), blue);
    EXPECT_EQ(image.getPixel(901, 589), green);
}

TEST_F(ScreenTest, ClearLeavesOnlyLayerZeroOpaque)
{
    fill(0, sf::FloatRect(0, 0, 512, 384), green);
    fill(2, sf::FloatRect(0, 0, 384, 288), green);
    screen->clear();
    // Layer 0 comes back opaque black and layers 1 to 4 fully transparent, so the green drawn
    // before the clear is gone from both kinds.
    EXPECT_EQ(layerImage(0).getPixel(10, 10), sf::Color(0, 0, 0, 255));
    for (int layer = 1; layer <= 4; ++layer) {
        EXPECT_EQ(layerImage(layer).getPixel(10, 10), sf::Color(0, 0, 0, 0)) << layer;
    }
}

// Layers left blank are neither cleared again nor composed; what a frame
// draws still shows, and only in that frame.
TEST_F(ScreenTest, FramesShowWhatEachDrewAndNothingOfTheFrameBefore)
{
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(800, 600));
    const sf::Vector2u centre(400, 300);
    screen->clear();
    fill(2, sf::FloatRect(0, 0, 384, 288), green);
    EXPECT_EQ(compose(window).getPixel(centre.x, centre.y), green);
    for (int frame = 0; frame < 2; ++frame) {
        screen->clear();
        // With nothing drawn after the clear, the centre shows layer 0's black although green was
        // composed the frame before; layer 2 reads transparent in two frames running.
        EXPECT_EQ(compose(window).getPixel(centre.x, centre.y), sf::Color::Black) << frame;
        EXPECT_EQ(layerImage(2).getPixel(10, 10), sf::Color(0, 0, 0, 0)) << frame;
    }
    screen->clear();
    // A different world layer drawn in a later frame does show, so skipping blank layers never
    // keeps a layer out once it is drawn again.
    fill(3, sf::FloatRect(0, 0, 384, 288), blue);
    EXPECT_EQ(compose(window).getPixel(centre.x, centre.y), blue);
}

TEST_F(ScreenTest, WindowCentreMapsToTheLayerCentreForAnySize)
{
    // Wider and taller than 4:3, plus odd sizes, so the bands fall on the sides in some cases and
    // on top and bottom in others.
    const sf::Vector2u sizes[] = {
        {1024, 600 },
        {800,  600 },
        {1920, 1080},
        {640,  960 },
        {333,  777 }
    };
    for (const sf::Vector2u& size : sizes) {
        sf::RenderTexture window;
        ASSERT_TRUE(window.create(size.x, size.y));
        screen->fitToWindow(window);
        const sf::Vector2f centre(size.x / 2.0f, size.y / 2.0f);
        // The window's centre maps to half the interface layer (800x600) and half a world layer
        // (384x288), whatever the letterbox.
        const sf::Vector2f onInterface = screen->mapWindowToLayer(Screen::interfaceLayer, centre);
        EXPECT_FLOAT_EQ(onInterface.x, 400.0f) << size.x << "x" << size.y;
        EXPECT_FLOAT_EQ(onInterface.y, 300.0f) << size.x << "x" << size.y;
        const sf::Vector2f onWorld = screen->mapWindowToLayer(Screen::waterLayer, centre);
        EXPECT_FLOAT_EQ(onWorld.x, 192.0f);
        EXPECT_FLOAT_EQ(onWorld.y, 144.0f);
    }
}

TEST_F(ScreenTest, WindowPointsMapThroughTheLetterbox)
{
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(1024, 600));
    screen->fitToWindow(window);
    // The picture's left edge sits at x 112 in a 1024x600 window.
    const sf::Vector2f topLeft = screen->mapWindowToLayer(Screen::interfaceLayer, sf::Vector2f(112, 0));
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 0.0f);
    // Points in a band map outside the layer, not clamped: x 0 lies 112 pixels left of the
    // picture, giving -112.
    const sf::Vector2f band = screen->mapWindowToLayer(Screen::interfaceLayer, sf::Vector2f(0, 600));
    EXPECT_FLOAT_EQ(band.x, -112.0f);
    EXPECT_FLOAT_EQ(band.y, 600.0f);
    // Layers 1 to 3 are scaled by 600 / 288.
    const sf::Vector2f world = screen->mapWindowToLayer(Screen::worldLayer, sf::Vector2f(912, 600));
    // (912 - 112) / (600 / 288) = 800 x 0.48 = 384, and 600 x 0.48 = 288: the world layer's
    // bottom-right corner, with NEAR allowing for float rounding of the scale.
    EXPECT_NEAR(world.x, 384.0f, 1e-3);
    EXPECT_NEAR(world.y, 288.0f, 1e-3);
    EXPECT_FLOAT_EQ(screen->getLayer(Screen::worldLayer)->getSprite().getScale().x, 600.0f / 288.0f);
}

TEST_F(ScreenTest, LayersThatDoNotExistChangeNothing)
{
    // A Screen made directly has no layers, so every call on it must do nothing rather than fail.
    Screen fresh;
    const sf::Vector2f point(17, 23);
    EXPECT_EQ(fresh.mapWindowToLayer(4, point), point);
    // Indexes above 4 or below 0 leave the point unchanged and give no layer; shading 3 has no
    // states.
    EXPECT_EQ(screen->mapWindowToLayer(5, point), point);
    EXPECT_EQ(screen->mapWindowToLayer(-1, point), point);
    EXPECT_EQ(screen->getLayer(5), nullptr);
    EXPECT_EQ(screen->getStates(3), nullptr);
    sf::RectangleShape shape(sf::Vector2f(4, 4));
    fresh.draw(shape, 1, SHADING_PLAIN);
    screen->draw(shape, 9, SHADING_PLAIN);
    fresh.clear();
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(64, 48));
    window.clear(blue);
    // Composing a screen without layers leaves the window as it was, blue.
    fresh.fitToWindow(window);
    fresh.display(window);
    window.display();
    EXPECT_EQ(window.getTexture().copyToImage().getPixel(32, 24), blue);
}

// A world layer marked opaque hides the background, which is then not
// composed: the window shows the same either way, at any size; at the usual
// sizes the background is left out.
TEST_F(ScreenTest, AnOpaqueWorldLayerHidesTheBackgroundToTheSamePixels)
{
    const struct {
        sf::Vector2u size;
        // Sizes at which the world layer is expected to hide the background; at the others only
        // the pixels are compared.
        bool usual;
    } windows[] = {
        {{800, 600},  true },
        {{1024, 600}, true },
        {{640, 480},  true },
        {{1004, 800}, false},
        {{801, 601},  false},
        {{333, 999},  false},
    };
    const sf::Color half(0, 0, 255, 128);
    for (const auto& w : windows) {
        sf::RenderTexture window;
        ASSERT_TRUE(window.create(w.size.x, w.size.y));
        sf::Image shown[2];
        for (bool opaque : {false, true}) {
            screen->clear();
            fill(0, sf::FloatRect(0, 0, 512, 384), green);
            fill(1, sf::FloatRect(0, 0, 384, 288), blue);
            // A half-transparent square blended onto the blue world, so the opaque mark is checked
            // on a layer that was blended into.
            fill(1, sf::FloatRect(100, 100, 50, 50), half);
            if (opaque) {
                screen->getLayer(Screen::worldLayer)->markOpaque();
            }
            shown[opaque] = compose(window);
        }
        // Four bytes per RGBA pixel, so the two compositions must match byte for byte over the
        // whole window.
        EXPECT_EQ(0, std::memcmp(shown[0].getPixelsPtr(), shown[1].getPixelsPtr(), w.size.x * w.size.y * 4))
            << w.size.x << "x" << w.size.y;
        if (w.usual) {
            EXPECT_TRUE(screen->getLayer(Screen::worldLayer)->hides(*screen->getLayer(Screen::backgroundLayer)))
                << w.size.x << "x" << w.size.y;
        }
    }
}

// World layers drawn back from their copies hold what they held: once
// composed, the window shows that composition again, to the same pixels as
// composing them afresh, until a layer, the tint or the window changes.
TEST_F(ScreenTest, AStillWorldIsShownAsItWasComposed)
{
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(1024, 600));
    const sf::Color see(200, 40, 40, 120);
    const auto drawWorld = [&] {
        fill(0, sf::FloatRect(0, 0, 512, 384), green);
        fill(1, sf::FloatRect(0, 0, 384, 288), blue);
        screen->getLayer(Screen::worldLayer)->markOpaque();
        fill(3, sf::FloatRect(50, 40, 100, 80), see);
        fill(4, sf::FloatRect(0, 0, 30, 30), see);
    };
    screen->clear();
    drawWorld();
    // The first composition of the world, which every still frame below must match.
    const sf::Image afresh = compose(window);
    LayerCopy copy(Screen::firstWorldLayer, Screen::lastWorldLayer);
    copy.take();
    for (int frame = 0; frame < 3; ++frame) {
        screen->clear();
        // Layer 0 changes colour each frame, but the opaque world layer hides it, so the frames
        // still match.
        fill(0, sf::FloatRect(0, 0, 512, 384), sf::Color(frame * 50, 0, 0));
        copy.drawBack();
        fill(4, sf::FloatRect(0, 0, 30, 30), see);
        const sf::Image shown = compose(window);
        EXPECT_EQ(0, std::memcmp(afresh.getPixelsPtr(), shown.getPixelsPtr(), 1024 * 600 * 4)) << "frame " << frame;
    }

    screen->clear();
    copy.drawBack();
    fill(4, sf::FloatRect(0, 0, 30, 30), see);
    // A tint changes what the world shows; the dimmed frame is compared with one drawn afresh at
    // the same brightness.
    screen->setBrightness(0.5f);
    const sf::Image dimmed = compose(window);
    screen->clear();
    drawWorld();
    screen->setBrightness(0.5f);
    EXPECT_EQ(0, std::memcmp(compose(window).getPixelsPtr(), dimmed.getPixelsPtr(), 1024 * 600 * 4))
        << "another tint is composed afresh";
    // A layer drawn back under the same name is taken to hold the same pixels.
    sf::Image other;
    other.create(384, 288, sf::Color::White);
    sf::Texture otherPixels;
    ASSERT_TRUE(otherPixels.loadFromImage(other));
    // The tint is reset so that the next still frames can keep a composition again.
    screen->resetTint();
    // Two still frames first, so a composition is kept before the front layer is given other
    // pixels.
    for (int frame = 0; frame < 2; ++frame) {
        screen->clear();
        copy.drawBack();
        compose(window);
    }
    screen->clear();
    copy.drawBack();
    // White pixels drawn under the name the front layer already holds are taken as the same
    // pixels, so the kept composition, not white, shows at the centre.
    screen->getLayer(Screen::frontLayer)->drawPixels(otherPixels, screen->getLayer(Screen::frontLayer)->getContent());
    EXPECT_EQ(compose(window).getPixel(512, 300), afresh.getPixel(512, 300)) << "the kept composition";
}

// A target twice as wide as a texture can be, drawing into a real one: no
// composition can be kept for it.
class OversizedWindow : public sf::RenderTarget {
public:
    explicit OversizedWindow(sf::RenderTexture& pixels)
        : pixels(pixels)
    {
        // A class derived from sf::RenderTarget must call initialize itself before it is drawn to.
        initialize();
    }

    // Twice the widest texture the driver allows, so no texture of this window's size can be made;
    // the height is the real one's.
    sf::Vector2u getSize() const override { return {2 * sf::Texture::getMaximumSize(), pixels.getSize().y}; }

    bool setActive(bool active = true) override
    {
        // The real render texture is made active first, so drawing goes into its context.
        return pixels.setActive(active) && sf::RenderTarget::setActive(active);
    }

private:
    sf::RenderTexture& pixels;
};

// The kept composition is made again at each new size of the window; at a
// size it cannot be made at, the world is composed every frame, and making
// it is not tried again until the size changes.
TEST_F(ScreenTest, TheKeptCompositionFollowsTheWindowsSize)
{
    const auto drawWorld = [] {
        fill(1, sf::FloatRect(0, 0, 384, 288), blue);
        screen->getLayer(Screen::worldLayer)->markOpaque();
        fill(3, sf::FloatRect(50, 40, 100, 80), sf::Color(200, 40, 40, 120));
    };
    screen->clear();
    drawWorld();
    LayerCopy copy(Screen::firstWorldLayer, Screen::lastWorldLayer);
    copy.take();
    // Three frames with the world only drawn back from the copy, so that a composition is kept and
    // then shown.
    const auto stillFrames = [&](sf::RenderTarget& window) {
        for (int frame = 0; frame < 3; ++frame) {
            screen->clear();
            copy.drawBack();
            window.clear(sf::Color::Black);
            screen->fitToWindow(window);
            screen->display(window);
        }
    };
    // 1024x600 comes back after 640x480, so the composition must be made again when an earlier
    // size returns, not only at a new one.
    for (const sf::Vector2u size : {sf::Vector2u(1024, 600), sf::Vector2u(640, 480), sf::Vector2u(1024, 600)}) {
        sf::RenderTexture window;
        ASSERT_TRUE(window.create(size.x, size.y));
        screen->clear();
        drawWorld();
        const sf::Image afresh = compose(window);
        stillFrames(window);
        window.display();
        ASSERT_NE(screen->getKeptWorld(), nullptr) << size.x << "x" << size.y;
        EXPECT_EQ(screen->getKeptWorld()->getSize(), size);
        EXPECT_EQ(
            0,
            std::memcmp(afresh.getPixelsPtr(), window.getTexture().copyToImage().getPixelsPtr(), size.x * size.y * 4))
            << size.x << "x" << size.y;
    }

    sf::RenderTexture pixels;
    ASSERT_TRUE(pixels.create(64, 600));
    OversizedWindow oversized(pixels);
    // Six still frames at a size where no composition can be made.
    stillFrames(oversized);
    stillFrames(oversized);
    EXPECT_EQ(screen->getKeptWorld(), nullptr);
    // A game line ends any run of SFML lines, so a repeat count would be written now if the
    // failure had come more than once.
    logger->write(LOG_INFO, "still frames done");
    // One failure line and no count: across six frames, making the texture was tried only once.
    EXPECT_EQ(test::countInLog("SFML: Failed to create texture"), 1);
    EXPECT_EQ(test::countSfmlRepeatCounts(), 0) << "tried once";
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(800, 600));
    // A new size after the failure tries again, and a composition is kept.
    stillFrames(window);
    EXPECT_NE(screen->getKeptWorld(), nullptr) << "kept again at another size";
}

// A layer cleared over pixels drawn back under a name puts the clear off: the
// same pixels given back cost nothing, and anything else sees the clear done.
TEST_F(ScreenTest, ALayerClearedOverItsNamedPixelsShowsOnlyWhatFollows)
{
    const sf::Color red(255, 0, 0, 255);
    const sf::Color none(0, 0, 0, 0);
    const auto texture = [](const sf::Color& colour) {
        sf::Image image;
        image.create(384, 288, colour);
        auto pixels = std::make_unique<sf::Texture>();
        pixels->loadFromImage(image);
        return pixels;
    };
    const std::unique_ptr<sf::Texture> held = texture(green);
    const std::unique_ptr<sf::Texture> other = texture(sf::Color::White);
    RenderLayer* layer = screen->getLayer(Screen::frontLayer);
    // The name the held pixels are drawn under; name + 1 stands for other pixels.
    const unsigned name = 7;
    const struct {
        const char* what;
        std::function<void()> afterClear;
        sf::Color at5;
        sf::Color at20;
    } cases[] = {
        {"given back",          [&] { layer->drawPixels(*held, name); },                             green,            green           },
        {"left clear",          [] {},                                                               none,             none            },
        {"drawn on",            [] { fill(Screen::frontLayer, sf::FloatRect(0, 0, 10, 10), blue); }, blue,             none            },
        {"other pixels",        [&] { layer->drawPixels(*other, name + 1); },                        sf::Color::White, sf::Color::White},
        {"cleared to a colour", [&] { layer->clear(red); },                                          red,              red             },
    };
    for (const auto& c : cases) {
        screen->clear();
        layer->drawPixels(*held, name);
        // Each case draws the named pixels, clears over them, then does one thing before the layer
        // is read.
        screen->clear();
        c.afterClear();
        const sf::Image shown = layerImage(Screen::frontLayer);
        // In "drawn on", blue at (5,5) and transparent at (20,20) show that the clear was done
        // before the new drawing.
        EXPECT_EQ(shown.getPixel(5, 5), c.at5) << c.what;
        EXPECT_EQ(shown.getPixel(20, 20), c.at20) << c.what;
    }
    screen->clear();
    // After a clear, the layer's content is clearContent until something else is drawn.
    EXPECT_EQ(layer->getContent(), RenderLayer::clearContent);
    EXPECT_EQ(layerImage(Screen::frontLayer).getPixel(5, 5), none) << "a read sees the clear";
}

TEST_F(ScreenTest, BrightnessTintsTheWorldButNeverTheInterface)
{
    // Layer 0's green is 200, so level 0.5 gives 100; 3.0 stays at 200 and -1 gives 0, so levels
    // are held between 0 and 1.
    const struct {
        float level;
        sf::Uint8 green;
    } cases[] = {
        {0.0f,  0  },
        {0.5f,  100},
        {1.0f,  200},
        {3.0f,  200},
        {-1.0f, 0  }
    };
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(800, 600));
    for (const auto& c : cases) {
        screen->clear();
        screen->resetTint();
        fill(0, sf::FloatRect(0, 0, 512, 384), green);
        fill(4, sf::FloatRect(0, 0, 10, 10), blue);
        screen->setBrightness(c.level);
        const sf::Image image = compose(window);
        // The centre shows layer 0 through the cleared world layers, so the tint reaches layer 0,
        // while the blue interface corner stays exact.
        EXPECT_NEAR(image.getPixel(400, 300).g, c.green, 1) << c.level;
        EXPECT_EQ(image.getPixel(5, 5), blue) << c.level;
    }
    // After the last case (level -1), the front layer's sprite colour is opaque black, while the
    // interface sprite keeps untinted white.
    EXPECT_EQ(screen->getLayer(Screen::frontLayer)->getSprite().getColor(), sf::Color(0, 0, 0, 255));
    EXPECT_EQ(screen->getLayer(Screen::interfaceLayer)->getSprite().getColor(), sf::Color::White);
}

// A 4x4 texture: the left half opaque red, the right half transparent.
class ShadingTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Checked before the texture below is made, since making it needs the display.
        ORBISCA_REQUIRE_DISPLAY();
        ScreenTest::SetUp();
        sf::Image image;
        image.create(4, 4, sf::Color(0, 0, 0, 0));
        for (unsigned y = 0; y < 4; ++y) {
            image.setPixel(0, y, sf::Color::Red);
            image.setPixel(1, y, sf::Color::Red);
        }
        texture = std::make_unique<sf::Texture>();
        ASSERT_TRUE(texture->loadFromImage(image));
    }

    // Draws the texture at (20,20) on the interface layer with a half-transparent red sprite
    // colour and reads row 21; x 1 falls in the red half, x 2 in the transparent half.
    sf::Color drawnPixel(int shading, unsigned x)
    {
        sf::Sprite sprite(*texture);
        sprite.setColor(sf::Color(255, 0, 0, 128));
        sprite.setPosition(20, 20);
        screen->clear();
        screen->draw(sprite, Screen::interfaceLayer, shading);
        return layerImage(4).getPixel(20 + x, 21);
    }

    // Made in SetUp: any texture opens the display.
    std::unique_ptr<sf::Texture> texture;
};

TEST_F(ShadingTest, SilhouettesIgnoreTheSpriteColour)
{
    // Shaded drawing needs shaders; without them the test is skipped rather than failed.
    if (!screen->getStates(SHADING_WHITE)->hasShader()) {
        GTEST_SKIP() << "no shaders on this driver";
    }
    const struct {
        int shading;
        sf::Color opaque;
    } cases[] = {
        {SHADING_WHITE, sf::Color(255, 255, 255, 255)},
        {SHADING_DARK,  sf::Color(38,  38,  38,  255)},
 // Plain drawing does apply the half-transparent colour (blended onto a clear layer).
        {SHADING_PLAIN, sf::Color(128, 0,   0,   128)},
 // An unknown shading draws plain.
        {7,             sf::Color(128, 0,   0,   128)},
    };
    for (const auto& c : cases) {
        // NEAR allows one step of rounding; for plain drawing, 255 x 128 / 255 = 128 may round
        // either way.
        const sf::Color opaque = drawnPixel(c.shading, 1);
        EXPECT_NEAR(opaque.r, c.opaque.r, 1) << c.shading;
        EXPECT_NEAR(opaque.g, c.opaque.g, 1) << c.shading;
        EXPECT_NEAR(opaque.b, c.opaque.b, 1) << c.shading;
        EXPECT_NEAR(opaque.a, c.opaque.a, 1) << c.shading;
        // The transparent half stays transparent under every shading, so silhouettes follow the
        // texture's alpha.
        EXPECT_EQ(drawnPixel(c.shading, 2).a, 0) << c.shading;
    }
}

TEST_F(ScreenTest, TheCameraViewMovesOnlyTheWorldLayers)
{
    // The camera looks at x 1000 to 1384 of the world.
    sf::View camera(sf::FloatRect(1000, 0, 384, 288));
    screen->setView(camera);
    screen->clear();
    for (int layer = 0; layer <= 4; ++layer) {
        // Every layer gets the same square at x 1000; only a layer the camera moves puts it at its
        // top-left corner.
        fill(layer, sf::FloatRect(1000, 0, 8, 8), green);
    }
    for (int layer = 0; layer <= 4; ++layer) {
        const bool world = layer >= 1 && layer <= 3;
        // Layers 1 to 3 show the square at (2,2); layers 0 and 4 ignore the view and draw it 1000
        // pixels to the right, past their edges.
        EXPECT_EQ(layerImage(layer).getPixel(2, 2) == green, world) << layer;
    }
}

} // namespace
} // namespace zev
