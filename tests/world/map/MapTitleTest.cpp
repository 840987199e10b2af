// The level's name over the start of play.
#include "world/map/MapTitle.h"

#include "core/app/FrameTimer.h"
#include "support/InterfaceFixture.h"

#include <cmath>

namespace zev {
namespace {

class MapTitleTest : public test::InterfaceFixture {
protected:
    // Seconds of play at 0.02 s a frame.
    static void play(MapTitle& title, float seconds)
    {
        // lround turns seconds into whole 0.02 s frames, so 0.5 s is 25 frames even when the float
        // division lands just under the integer.
        for (int n = static_cast<int>(std::lround(seconds / 0.02f)); n > 0; --n) {
            frameTimer->advance(20000);
            title.update();
        }
    }

    static int titlePixels(MapTitle& title)
    {
        screen->clear();
        title.draw();
        // Counts bright pixels in a band near the top of the interface, where the title is drawn.
        return test::brightPixels(interfacePixels(), {0, 40, 800, 100});
    }
};

TEST_F(MapTitleTest, TheTitleShowsForASecondThenFadesOutOverTheNext)
{
    MapTitle title("Cave");
    EXPECT_GT(titlePixels(title), 50) << "before play, at full strength";
    play(title, 0.5f);
    EXPECT_EQ(255, title.sprite->getColor().a);
    EXPECT_GT(titlePixels(title), 50) << "white letters near the top";
    EXPECT_EQ(0, test::brightPixels(interfacePixels(), {0, 200, 800, 400}));
    play(title, 1.f);
    // At 1.5 s the fade is halfway through its second, and 255 × 0.5 = 127.5 is stored as 127.
    EXPECT_EQ(127, title.sprite->getColor().a) << "1.5 s into play";
    play(title, 0.5f);
    EXPECT_EQ(0, titlePixels(title)) << "gone after 2 s";
}

TEST_F(MapTitleTest, AFrozenGameStepFreezesTheFade)
{
    MapTitle title("Cave");
    play(title, 1.5f);
    for (int n = 0; n < 100; ++n) {
        frameTimer->advance(20000);
        // Marking each frame paused holds the fade timer at its 0.5 s left, however many frames
        // pass.
        frameTimer->pauseFrame();
        title.update();
    }
    EXPECT_EQ(127, title.sprite->getColor().a);
    EXPECT_NEAR(0.5f, title.timer.left, 1e-4f);
}

TEST_F(MapTitleTest, WithoutItsFontTheTitleShowsNothing)
{
    FontStyle* credits = style->credits;
    // The credits font is absent only while the title is built and is put back so later tests keep
    // it.
    style->credits = nullptr;
    MapTitle title("Cave");
    style->credits = credits;
    EXPECT_EQ(0, titlePixels(title));
}

} // namespace
} // namespace zev
