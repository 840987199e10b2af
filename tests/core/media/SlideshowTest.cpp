/*
 * Drives Slideshow through simulated frames and checks which picture it shows, its timer and the
 * alpha it draws. The fixture writes a white 20x20 image and loads it as four Pictures. Each
 * simulated frame advances the frame timer by 25 ms before the show's update. drawnAlpha renders
 * the show onto the interface layer and reads the pixel at (400,300), where the first test places
 * the pictures.
 */
#include "core/media/Slideshow.h"

#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/media/Picture.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace zev {
namespace {

// Four 20x20 slides as the start state shows them, driven by made-up frame steps.
class SlideshowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        scratch = new test::ScratchDir("SlideshowTest");
        services.start(test::only({test::SERVICE_LOG, test::SERVICE_SCREEN, test::SERVICE_FRAME_TIMER})
                           .logLevel(LOG_INFO)
                           .createLayers());
        sf::Image image;
        image.create(20, 20, sf::Color::White);
        ASSERT_TRUE(image.saveToFile("slide.png"));
        for (int i = 0; i < 4; ++i) {
            pictures.push_back(new Picture("slide.png", false, true));
        }
    }

    void TearDown() override
    {
        // Pictures are deleted before the services stop, the reverse of the order SetUp made them
        // in.
        while (!pictures.empty()) {
            delete pictures.back();
            pictures.pop_back();
        }
        services.stop();
        delete scratch;
    }

    // Frames of 0.025 s until `seconds` have passed, each followed by the show's update.
    static void run(Slideshow& show, float seconds)
    {
        // Rounds to the nearest whole frame: 0.5 s gives 20 frames and 15.9 s gives 636.
        const int frames = static_cast<int>(seconds / 0.025f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            frameTimer->advance(25000);
            show.update();
        }
    }

    // The alpha the current picture is drawn with, read from the layer's pixels.
    int drawnAlpha(Slideshow& show)
    {
        screen->clear();
        show.draw();
        screen->getLayer(Screen::interfaceLayer)->display();
        // Only alpha is read; the slide is white, so alpha alone carries the fade.
        return screen->getLayer(Screen::interfaceLayer)->getTexture().copyToImage().getPixel(400, 300).a;
    }

    test::ScratchDir* scratch = nullptr;
    test::Services services;
    std::vector<Picture*> pictures;
};

TEST_F(SlideshowTest, EachPictureFadesInAndOutOverAQuarterOfItsTime)
{
    // With a 4 s duration each fade takes 1 s. Alpha climbs from 0 to 255 over the first second,
    // with 127 at 0.5 s, then holds, then falls from 3 s, with 127 at 3.5 s.
    Slideshow show(pictures, true);
    show.setDuration(4.0f);
    show.setPosition(sf::Vector2f(400, 300));
    const struct {
        float at;
        int alpha;
    } points[] = {
        {0.0f, 0  },
        {0.5f, 127},
        {1.0f, 255},
        {2.0f, 255},
        {3.0f, 255},
        {3.5f, 127}
    };
    float now = 0.0f;
    for (const auto& p : points) {
        // Runs only the time since the previous point, so every point is measured from the show's
        // start.
        run(show, p.at - now);
        now = p.at;
        EXPECT_NEAR(drawnAlpha(show), p.alpha, 1) << "at " << p.at;
        EXPECT_EQ(show.index, 0);
    }
    // The next picture starts transparent again.
    run(show, 0.55f);
    EXPECT_EQ(show.index, 1);
    EXPECT_LE(drawnAlpha(show), 12);
    // The position set on the show reaches the second picture's sprite too, not only the first.
    EXPECT_EQ(pictures[1]->sprite->getPosition(), sf::Vector2f(400, 300));
}

TEST_F(SlideshowTest, FourPicturesOfFourSecondsEndAfterSixteen)
{
    Slideshow show(pictures, true);
    show.setDuration(4.0f);
    // Four pictures of 4 s end at 16 s. At 15.9 s the last one, index 3, still shows; 0.2 s more
    // passes the end.
    run(show, 15.9f);
    EXPECT_TRUE(show.playing);
    EXPECT_EQ(show.index, 3);
    run(show, 0.2f);
    EXPECT_FALSE(show.playing);
    EXPECT_EQ(drawnAlpha(show), 0);
}

TEST_F(SlideshowTest, NextSkipsAPictureAndRestartsItsTime)
{
    Slideshow show(pictures, true);
    show.setDuration(4.0f);
    run(show, 2.0f);
    show.next();
    EXPECT_EQ(show.index, 1);
    // next moves on at once and gives the new picture its full 4 s, though the first still had 2 s
    // left.
    EXPECT_FLOAT_EQ(show.timer.left, 4.0f);
    for (int i = 0; i < 5; ++i) {
        show.next();
    }
    EXPECT_FALSE(show.playing);
    // Of six calls to next, the index stops at the picture count, 4, once it runs past the last
    // picture.
    EXPECT_EQ(show.index, 4);
}

TEST_F(SlideshowTest, GameTimeShowsStandStillWhileTheLevelIsFrozen)
{
    Slideshow game(pictures, false);
    Slideshow real(pictures, true);
    game.setDuration(1.0f);
    real.setDuration(1.0f);
    // Every frame is marked paused before the updates. The show built with false keeps its full 1
    // s. The one built with true counts 50 × 25 ms = 1.25 s and passes its first picture.
    for (int i = 0; i < 50; ++i) {
        frameTimer->advance(25000);
        frameTimer->pauseFrame();
        game.update();
        real.update();
    }
    EXPECT_EQ(game.index, 0);
    EXPECT_FLOAT_EQ(game.timer.left, 1.0f);
    EXPECT_EQ(real.index, 1);
}

TEST_F(SlideshowTest, ZeroDurationMovesOnEveryFrameAndAnEmptyShowNeverPlays)
{
    Slideshow quick(pictures, true);
    // With no duration set, each update moves to the next picture, so four updates end a
    // four-picture show.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(quick.playing);
        frameTimer->advance(25000);
        quick.update();
    }
    EXPECT_FALSE(quick.playing);

    const std::vector<Picture*> none;
    // An empty show starts stopped; update, next and draw must all cope with no pictures, and
    // nothing is drawn.
    Slideshow empty(none, true);
    EXPECT_FALSE(empty.playing);
    empty.update();
    empty.next();
    EXPECT_EQ(drawnAlpha(empty), 0);
}

} // namespace
} // namespace zev
