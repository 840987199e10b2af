/*
 * Drives the frame timer with set frame lengths and checks the clamped step, the pause that zeroes
 * only the game step, and the fixed step. It then checks the countdown types that read those
 * steps: Timer, TimerLoop, TimerBlink and FrameAnimator. getDelta(true) is the step that keeps
 * running through a paused frame, and getDelta(false) is the game step; update and tick take the
 * same flag to choose between them. Every value comes from the one frame timer service the fixture
 * starts, so each expectation depends on the last frame() call.
 */
#include "core/app/Timer.h"

#include "core/app/FrameTimer.h"
#include "core/app/TimerBlink.h"
#include "core/app/TimerLoop.h"
#include "core/media/FrameAnimator.h"
#include "support/Services.h"

#include <gtest/gtest.h>

using namespace zev;

namespace {

// Frames are driven by made-up lengths in microseconds, never by the clock.
class Frames : public ::testing::Test {
protected:
    // Converts microseconds to seconds, so 25000 gives a step of 0.025.
    static void frame(int64_t micros) { frameTimer->advance(micros); }

    test::Services services{test::only({test::SERVICE_FRAME_TIMER})};
};

} // namespace

TEST_F(Frames, StepIsClampedToAFrameOfFortyMilliseconds)
{
    struct Case {
        int64_t micros;
        float step;
    };
    // Steps are clamped to the range 0 to 0.04: a five-second stall gives 0.04, and zero or
    // negative lengths give 0.
    const Case cases[] = {
        {25000,   0.025f},
        {40000,   0.04f },
        {5000000, 0.04f },
        {0,       0.f   },
        {-300,    0.f   }
    };
    for (const Case& c : cases) {
        frame(c.micros);
        EXPECT_FLOAT_EQ(frameTimer->getDelta(true), c.step) << c.micros;
        EXPECT_FLOAT_EQ(frameTimer->getDelta(false), c.step) << c.micros;
    }
}

TEST_F(Frames, TickTakesTheTimeSinceTheResetAtMostOneClampedStep)
{
    frameTimer->reset();
    // tick reads the real time since reset, so only the range of the result can be checked.
    frameTimer->tick();
    EXPECT_GE(frameTimer->getDelta(true), 0.f);
    EXPECT_LE(frameTimer->getDelta(true), FrameTimer::maxStep);
}

TEST_F(Frames, PausedFrameFreezesOnlyTheGameStep)
{
    frame(30000);
    frameTimer->pauseFrame();
    EXPECT_FLOAT_EQ(frameTimer->getDelta(false), 0.f);
    EXPECT_FLOAT_EQ(frameTimer->getDelta(true), 0.03f);

    Timer world;
    world.set(1.f);
    Timer menu;
    menu.set(1.f);
    // world runs on the game step, which pauseFrame froze, and menu on the other step: 1 - 0.03 =
    // 0.97.
    world.update(false);
    menu.update(true);
    EXPECT_FLOAT_EQ(world.left, 1.f);
    EXPECT_FLOAT_EQ(menu.left, 0.97f);

    // The pause lasts one frame only; the next advance restores the game step.
    frame(30000);
    EXPECT_FLOAT_EQ(frameTimer->getDelta(false), 0.03f);
}

TEST_F(Frames, AFixedStepReplacesTheClockForBothSteps)
{
    struct Case {
        int64_t fixed;
        float step;
    };
    // A long fixed step is clamped like a long frame; a negative one means the clock.
    const Case cases[] = {
        {16667,  0.016667f},
        {20000,  0.02f    },
        {100000, 0.04f    },
    };
    for (const Case& c : cases) {
        frameTimer->setFixedStep(c.fixed);
        for (int frame = 0; frame < 3; ++frame) {
            frameTimer->tick();
            EXPECT_FLOAT_EQ(frameTimer->getDelta(true), c.step) << c.fixed;
            EXPECT_FLOAT_EQ(frameTimer->getDelta(false), c.step) << c.fixed;
        }
    }
    // Even with a fixed step, a paused frame is undone by the next tick.
    frameTimer->pauseFrame();
    frameTimer->tick();
    EXPECT_FLOAT_EQ(frameTimer->getDelta(false), 0.04f) << "the next tick restores the game step";

    // The negative value is stored as 0.
    frameTimer->setFixedStep(-5);
    EXPECT_EQ(frameTimer->getFixedStep(), 0);
}

TEST_F(Frames, TimerRunsOutAndReportsProgress)
{
    Timer timer;
    EXPECT_FALSE(timer.isRunning());
    // An unset timer reports 0 both ways; after set(0.1) it reports 0 elapsed and 1 remaining, and
    // after 0.04 s, 0.4 and 0.6.
    EXPECT_FLOAT_EQ(timer.getProgress(false), 0.f);
    EXPECT_FLOAT_EQ(timer.getProgress(true), 0.f);

    timer.set(0.1f);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_FLOAT_EQ(timer.getProgress(false), 0.f);
    EXPECT_FLOAT_EQ(timer.getProgress(true), 1.f);

    frame(40000);
    EXPECT_TRUE(timer.update(true));
    EXPECT_NEAR(timer.getProgress(false), 0.4f, 1e-5f);
    EXPECT_NEAR(timer.getProgress(true), 0.6f, 1e-5f);
    // The second update leaves 0.02 s, so the timer is still running.
    EXPECT_TRUE(timer.update(true));
    // The update in which it runs out already reports false, and left stops at 0.
    EXPECT_FALSE(timer.update(true));
    EXPECT_FLOAT_EQ(timer.left, 0.f);
    EXPECT_FLOAT_EQ(timer.getProgress(false), 1.f);
    EXPECT_FALSE(timer.update(true));

    timer.restart();
    EXPECT_FLOAT_EQ(timer.left, 0.1f);
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(Frames, TimerLoopCarriesTheRemainder)
{
    TimerLoop loop;
    EXPECT_FLOAT_EQ(loop.period, 0.1f);

    // The loop counts down from the period: 0.01 - 0.025 = -0.015, and adding the period twice
    // gives 2 ticks with 0.005 left.
    loop.setPeriod(0.01f);
    frame(25000);
    EXPECT_EQ(loop.tick(true), 2);
    EXPECT_NEAR(loop.left, 0.005f, 1e-6f);

    loop.setPeriod(0.02f);
    // Landing exactly on 0 gives no tick (0.02 - 0.02 = 0); the next 0.02 takes it below 0 and
    // gives one tick.
    frame(20000);
    EXPECT_EQ(loop.tick(true), 0);
    EXPECT_FLOAT_EQ(loop.left, 0.f);
    EXPECT_EQ(loop.tick(true), 1);
}

TEST_F(Frames, TimerLoopWithoutAPositivePeriodNeverTicks)
{
    frame(40000);
    // Zero and negative periods give no ticks on either step, even with a full 0.04 s frame to
    // spend.
    for (float period : {0.f, -0.5f}) {
        TimerLoop loop;
        loop.setPeriod(period);
        EXPECT_EQ(loop.tick(true), 0) << period;
        EXPECT_EQ(loop.tick(false), 0) << period;
    }
}

TEST_F(Frames, TimerBlinkTogglesEachPeriod)
{
    // A 0.03 s period with 0.04 s frames flips the state on every update; reset turns it back on
    // with the full period left.
    TimerBlink blink(0.03f);
    EXPECT_TRUE(blink.on);
    frame(40000);
    EXPECT_FALSE(blink.update(true));
    EXPECT_TRUE(blink.update(true));
    blink.reset();
    EXPECT_TRUE(blink.on);
    EXPECT_FLOAT_EQ(blink.left, 0.03f);

    // A default-built blink stays on, and each update returns false.
    TimerBlink still;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(still.update(true));
    }
    EXPECT_TRUE(still.on);
}

TEST_F(Frames, AnimatorLoopsOverTheWholeSheet)
{
    FrameAnimator animator;
    animator.setFrames(4, 0.025f);
    EXPECT_EQ(animator.first, 0);
    EXPECT_EQ(animator.last, 3);
    EXPECT_TRUE(animator.loop);

    // 40 ms frames over 25 ms periods end 1, 2, 1 and 2 periods.
    const int expected[] = {1, 3, 0, 2};
    // With 25 ms periods, the first frame leaves 0.01 after one tick, then 0.02 after two, 0.005
    // after one, and two more ticks; so the frame goes 1, 3, then 4 wrapped to 0, then 2.
    for (int wanted : expected) {
        frame(40000);
        animator.update();
        EXPECT_EQ(animator.frame, wanted);
    }
    EXPECT_TRUE(animator.isPlaying());

    // The animator runs on the game step.
    frame(40000);
    frameTimer->pauseFrame();
    animator.update();
    EXPECT_EQ(animator.frame, 2);
}

TEST_F(Frames, AnimatorRangeLimitsAndRestarts)
{
    FrameAnimator animator;
    animator.setFrames(4, 0.025f);
    // An end past the sheet is cut to the last frame, the range starts on its first frame, and a
    // rate of 0 keeps the sheet's 0.025.
    animator.setRange(1, 9, false, 0.f);
    EXPECT_EQ(animator.last, 3);
    EXPECT_EQ(animator.frame, 1);
    EXPECT_FLOAT_EQ(animator.ticker.period, 0.025f);

    for (int i = 0; i < 4; ++i) {
        frame(40000);
        animator.update();
    }
    // Without looping, the animator stops on the last frame of the range and reports that it is no
    // longer playing.
    EXPECT_EQ(animator.frame, 3);
    EXPECT_FALSE(animator.isPlaying());

    // The same range again keeps the frame; another period starts over.
    animator.setRange(1, 3, false, 0.025f);
    EXPECT_EQ(animator.frame, 3);
    animator.setRange(1, 3, false, 0.05f);
    EXPECT_EQ(animator.frame, 1);

    frame(40000);
    animator.update();
    animator.restart();
    EXPECT_EQ(animator.frame, 1);
    // restart returns to the first frame with a full 0.05 period left.
    EXPECT_FLOAT_EQ(animator.ticker.left, 0.05f);
}

TEST_F(Frames, AnimatorSurvivesBadNumbers)
{
    // A looping range that runs backwards stays on its first frame.
    FrameAnimator backwards;
    backwards.setFrames(8, 0.025f);
    backwards.setRange(5, 2, true, 0.f);
    // A sheet without frames counts as one frame.
    FrameAnimator empty;
    empty.setFrames(0, 0.025f);
    FrameAnimator negative;
    negative.setFrames(-3, 0.025f);
    // A rate of 0 never moves the frame on.
    FrameAnimator still;
    still.setFrames(4, 0.f);
    // A range set before any sheet stays on frame 0.
    FrameAnimator unset;
    unset.setRange(0, -1, false, 0.025f);

    // Five 40 ms frames give each animator the time to move if it could.
    for (int i = 0; i < 5; ++i) {
        frame(40000);
        backwards.update();
        empty.update();
        negative.update();
        still.update();
        unset.update();
    }
    EXPECT_EQ(backwards.frame, 5);
    EXPECT_EQ(empty.frameCount, 1);
    EXPECT_EQ(empty.last, 0);
    EXPECT_EQ(empty.frame, 0);
    EXPECT_EQ(negative.last, 0);
    EXPECT_EQ(negative.frame, 0);
    EXPECT_EQ(still.frame, 0);
    EXPECT_EQ(unset.frame, 0);
}
