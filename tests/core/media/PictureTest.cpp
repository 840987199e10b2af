/*
 * Checks the sheet's division into frames and its origin modes, the whole-image Picture, the
 * resource loaders' fallback objects, their refusal of non-regular files, and the sliding strip
 * window. Images are written into the working directory with writeImage or built in the test;
 * failures are counted through the captured log. The sheet tests read frames, sizes and origins
 * straight from the Sheet and Picture members, while the strip test draws to a background layer
 * and reads pixels back.
 */
#include "core/media/Picture.h"

#include "core/app/Screen.h"
#include "core/media/ResourceLoaders.h"
#include "core/media/Sheet.h"
#include "core/media/StripAnimation.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace zev {
namespace {

// A system font path that the loader is expected to open.
const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Images are written into the test's own scratch directory.
class PictureTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        // The display check comes before the base SetUp, so a skip happens before log capture
        // begins.
        ORBISCA_REQUIRE_DISPLAY();
        LogCapture::SetUp();
    }

    static void writeImage(const char* path, unsigned width, unsigned height)
    {
        sf::Image image;
        image.create(width, height, sf::Color::Red);
        // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(image.saveToFile(path));
    }
};

TEST_F(PictureTest, SheetFramesAreEqualColumnsAndDropTheRemainder)
{
    // 100 px over 3 frames is 33 px each (floored), so column 99 belongs to no frame.
    writeImage("strip.png", 100, 20);
    Sheet sheet("strip.png", 3, ORIGIN_TOP_LEFT);
    ASSERT_EQ(sheet.frames.size(), 3u);
    EXPECT_EQ(sheet.frameCount, 3);
    EXPECT_EQ(sheet.frameSize, sf::Vector2f(33, 20));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheet.frames[i]->getTextureRect(), sf::IntRect(33 * i, 0, 33, 20)) << i;
        EXPECT_EQ(sheet.frames[i]->getTexture(), sheet.texture);
    }
    // Frame indices wrap modulo the count: 7 % 3 = 1 and 3 % 3 = 0.
    EXPECT_EQ(sheet.getFrame(7), sheet.frames[1]);
    EXPECT_EQ(sheet.getFrame(3), sheet.frames[0]);
    EXPECT_FALSE(sheet.texture->isSmooth());
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(PictureTest, SheetOriginModes)
{
    writeImage("strip.png", 64, 16);
    const struct {
        int mode;
        sf::Vector2f origin;
    } cases[] = {
        {ORIGIN_TOP_LEFT,      {0, 0}  },
        {ORIGIN_CENTRE,        {16, 8} },
        {ORIGIN_BOTTOM_CENTRE, {16, 16}},
        {9,                    {0, 0}  },
        {-1,                   {0, 0}  },
    };
    for (const auto& c : cases) {
        Sheet sheet("strip.png", 2, c.mode);
        EXPECT_EQ(sheet.getOrigin(c.mode), c.origin) << c.mode;
        EXPECT_EQ(sheet.frames[1]->getOrigin(), c.origin) << c.mode;
    }
}

TEST_F(PictureTest, SheetOfFewerThanOneFrameIsOneWholeFrame)
{
    writeImage("strip.png", 48, 16);
    // Zero and negative counts both become one frame covering the whole 48 by 16 image.
    for (int count : {0, -3}) {
        Sheet sheet("strip.png", count, ORIGIN_CENTRE);
        ASSERT_EQ(sheet.frames.size(), 1u) << count;
        EXPECT_EQ(sheet.frameCount, 1);
        EXPECT_EQ(sheet.frames[0]->getTextureRect(), sf::IntRect(0, 0, 48, 16));
        EXPECT_EQ(sheet.getFrame(5), sheet.frames[0]);
        EXPECT_EQ(sheet.getRandomFrame(), sheet.frames[0]);
    }
}

TEST_F(PictureTest, MissingImagesLogAndLeaveEmptyObjects)
{
    // The requested count of frames is still made, each with an empty rectangle, so indexing stays
    // valid.
    Sheet sheet("data/base/gfx/missing.png", 4, ORIGIN_CENTRE);
    EXPECT_EQ(countLines("ERR", "Error loading texture: 'data/base/gfx/missing.png'"), 1);
    ASSERT_EQ(sheet.frames.size(), 4u);
    EXPECT_EQ(sheet.frameSize, sf::Vector2f(0, 0));
    EXPECT_EQ(sheet.getFrame(2)->getTextureRect(), sf::IntRect(0, 0, 0, 0));

    Picture picture("nowhere.png", false, true);
    EXPECT_EQ(countLines("ERR", "Error loading texture: 'nowhere.png'"), 1);
    // The texture object exists even though loading failed, and the size stays 0 by 0.
    ASSERT_NE(picture.texture, nullptr);
    EXPECT_EQ(picture.size, sf::Vector2f(0, 0));
    EXPECT_EQ(problemLines(), 2);
}

TEST_F(PictureTest, PictureShowsTheWholeImage)
{
    writeImage("slide.png", 30, 20);
    // The third argument centres the origin at half of 30 by 20; the second makes the texture
    // repeat.
    Picture centred("slide.png", false, true);
    EXPECT_EQ(centred.size, sf::Vector2f(30, 20));
    EXPECT_EQ(centred.sprite->getTextureRect(), sf::IntRect(0, 0, 30, 20));
    EXPECT_EQ(centred.sprite->getOrigin(), sf::Vector2f(15, 10));
    EXPECT_FALSE(centred.texture->isRepeated());
    EXPECT_FALSE(centred.texture->isSmooth());

    Picture tiles("slide.png", true, false);
    EXPECT_EQ(tiles.sprite->getOrigin(), sf::Vector2f(0, 0));
    EXPECT_TRUE(tiles.texture->isRepeated());
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(PictureTest, LoadersAlwaysFillTheSlot)
{
    sf::Font* font = nullptr;
    // Loaders fill the pointer passed by reference.
    loadFont(font, dejaVu);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->getLineSpacing(20), 0.0f);
    delete font;
    EXPECT_EQ(problemLines(), 0);

    const struct {
        const char* path;
        const char* message;
    } failures[] = {
        {"fonts/none.ttf", "Error loading font: 'fonts/none.ttf'" },
        {"sfx/none.wav",   "Error loading sound: 'sfx/none.wav'"  },
        {"gfx/none.png",   "Error loading texture: 'gfx/none.png'"},
        {"gfx/gone.png",   "Error loading image: 'gfx/gone.png'"  },
    };
    sf::Font* badFont = nullptr;
    sf::SoundBuffer* badSound = nullptr;
    sf::Texture* badTexture = nullptr;
    sf::Image* badImage = nullptr;
    loadFont(badFont, failures[0].path);
    loadSound(badSound, failures[1].path);
    loadTexture(badTexture, failures[2].path);
    loadImage(badImage, failures[3].path);
    // On failure each slot still receives an object, which the caller must delete.
    ASSERT_NE(badFont, nullptr);
    ASSERT_NE(badSound, nullptr);
    ASSERT_NE(badTexture, nullptr);
    ASSERT_NE(badImage, nullptr);
    EXPECT_EQ(badSound->getSampleCount(), 0u);
    EXPECT_EQ(badTexture->getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(badImage->getSize(), sf::Vector2u(0, 0));
    for (const auto& failure : failures) {
        EXPECT_EQ(countLines("ERR", failure.message), 1) << failure.path;
    }
    delete badFont;
    delete badSound;
    delete badTexture;
    delete badImage;

    sf::Texture* noPath = nullptr;
    // A null path logs the empty name between the quotes and still fills the slot.
    loadTexture(noPath, nullptr);
    ASSERT_NE(noPath, nullptr);
    EXPECT_EQ(countLines("ERR", "Error loading texture: ''"), 1);
    delete noPath;
}

// SFML opens a path itself: no file there (a pipe, a device, a folder) is
// never handed to it, and the slot stays empty as for a missing file.
TEST_F(PictureTest, LoadersRefuseWhatIsNoFileAndNeverWait)
{
    for (const test::SpecialFile& kind : test::specialFiles) {
        SCOPED_TRACE(kind.what);
        for (const char* path : {"media/odd.ttf", "media/odd.wav", "media/odd.png", "media/odd.bmp"}) {
            test::placeSpecialFile(path, kind);
        }
        // The log is rebuilt for each kind so that the counts and the four problem lines cover
        // only that kind.
        services.rebuild(test::SERVICE_LOG);
        sf::Font* font = nullptr;
        sf::SoundBuffer* sound = nullptr;
        sf::Texture* texture = nullptr;
        sf::Image* image = nullptr;
        // A pipe can block an open, so all four loads must finish within 5 s.
        EXPECT_TRUE(test::finishesWithin(std::chrono::seconds(5), [&] {
            loadFont(font, "media/odd.ttf");
            loadSound(sound, "media/odd.wav");
            loadTexture(texture, "media/odd.png");
            loadImage(image, "media/odd.bmp");
        }));
        // Each line ends with the reason the kind gives for not being a regular file.
        const std::string reason = std::string(" (") + kind.reason + ")";
        EXPECT_EQ(countLines("ERR", "Error loading font: 'media/odd.ttf'" + reason), 1) << logText();
        EXPECT_EQ(countLines("ERR", "Error loading sound: 'media/odd.wav'" + reason), 1);
        EXPECT_EQ(countLines("ERR", "Error loading texture: 'media/odd.png'" + reason), 1);
        EXPECT_EQ(countLines("ERR", "Error loading image: 'media/odd.bmp'" + reason), 1);
        EXPECT_EQ(problemLines(), 4) << "nothing of SFML's own";
        ASSERT_TRUE(font != nullptr && sound != nullptr && texture != nullptr && image != nullptr);
        EXPECT_EQ(sound->getSampleCount(), 0u);
        EXPECT_EQ(texture->getSize(), sf::Vector2u(0, 0));
        EXPECT_EQ(image->getSize(), sf::Vector2u(0, 0));
        delete font;
        delete sound;
        delete texture;
        delete image;
    }
}

// A 40 by 20 strip, red on its left half and blue on its right, scaled to a
// 100 by 40 window of the background layer that slides along it.
TEST_F(PictureTest, StripWindowSlidesAlongTheRepeatedPicture)
{
    sf::Image image;
    image.create(40, 20, sf::Color::Red);
    for (unsigned x = 20; x < 40; ++x) {
        for (unsigned y = 0; y < 20; ++y) {
            image.setPixel(x, y, sf::Color::Blue);
        }
    }
    ASSERT_TRUE(image.saveToFile("strip.png"));
    services.start(test::only({test::SERVICE_SCREEN}));
    screen->createLayer(Screen::backgroundLayer, 100, 40, false);

    // The strip's picture repeats so that the window can run past the right edge of the image.
    StripAnimation strip("strip.png", 2.0f);
    EXPECT_TRUE(strip.picture->texture->isRepeated());
    strip.setup(100, 40, 4.0f);
    // The 20 px image height is scaled to the 40 px layer, giving a scale of 2, so the 100 px
    // width shows 50 texture columns.
    EXPECT_FLOAT_EQ(strip.scale, 2.0f);
    EXPECT_FLOAT_EQ(strip.step, 25.0f);
    EXPECT_EQ(strip.textureRectSize, sf::Vector2i(50, 20));
    EXPECT_EQ(strip.picture->sprite->getScale(), sf::Vector2f(2, 2));

    // Progress 0.5 moves the window 25 * (2 * 0.5) / 2 = 12.5, so 12 texture columns.
    const struct {
        float progress;
        int left;
        unsigned x;
        sf::Color colour;
    } cases[] = {
        {0.0f, 0,  0,  sf::Color::Red },
        {0.0f, 0,  40, sf::Color::Blue},
        {0.5f, 12, 0,  sf::Color::Red },
        {0.5f, 12, 20, sf::Color::Blue},
        {0.5f, 12, 60, sf::Color::Red },
        {0.5f, 12, 98, sf::Color::Blue},
    };
    for (const auto& c : cases) {
        screen->clear();
        strip.draw(c.progress);
        EXPECT_EQ(strip.picture->sprite->getTextureRect(), sf::IntRect(c.left, 0, 50, 20)) << c.progress;
        screen->getLayer(Screen::backgroundLayer)->display();
        // Row 20 of the layer is texture row 10, the middle of the image.
        EXPECT_EQ(screen->getLayer(Screen::backgroundLayer)->getTexture().copyToImage().getPixel(c.x, 20), c.colour)
            << "progress " << c.progress << " at x " << c.x;
    }

    // A missing picture shows nothing and computes nothing from its zero height.
    StripAnimation missing("nowhere.png", 1.0f);
    missing.setup(100, 40, 4.0f);
    missing.draw(0.5f);
    // The window size stays 0 by 0, and only the one load error is logged.
    EXPECT_EQ(missing.textureRectSize, sf::Vector2i(0, 0));
    EXPECT_EQ(countLines("ERR", "Error loading texture: 'nowhere.png'"), 1);
}

} // namespace
} // namespace zev
