/*
 * Checks the frame stepper, which holds scripted actions on the ScriptedInput for each frame,
 * samples the joysticks and controls, pins the frame timer to a fixed step and then calls back
 * with the frame's index. The input member exists before the services, and SetUp starts only the
 * settings, joysticks, controls and frame timer over a JSON tree of bindings. Each test reads the
 * results through the global service pointers: one letter per action per frame, the timer's deltas
 * and fixed step, and the joystick refresh count.
 */
#include "support/FrameStepper.h"

#include "core/app/FrameTimer.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zev;
using namespace zev::test;

namespace {

// Jump has only a joystick binding, Left only an axis.
const char* const bindings = R"({"Settings": {"Control": {
    "Up": {"Key": "UP", "Joy": "Y -"},
    "Down": {"Key": "DOWN", "Joy": "Y +"},
    "Left": {"Key": "...", "Joy": "X -"},
    "Right": {"Key": "RIGHT", "Joy": "X +"},
    "Jump": {"Key": "...", "Joy": "B 03"},
    "Menu": {"Key": "ESC", "Joy": "B 08"}}}})";

// The scripted input is built first: the Joysticks service reads it.
class FrameStepperTest : public test::LogCapture {
protected:
    // The log capture comes up before any service, so whatever the services log while starting is
    // caught. The parsed tree is kept in a member so that TearDown can release it.
    void SetUp() override
    {
        LogCapture::SetUp();
        tree = json_loads(bindings, 0, nullptr);
        services.start(
            test::only({SERVICE_SETTINGS, SERVICE_JOYSTICKS, SERVICE_CONTROLS, SERVICE_FRAME_TIMER}).tree(tree));
    }

    // Runs in the reverse order of SetUp: the capture is torn down first and the bindings tree is
    // released last.
    void TearDown() override
    {
        LogCapture::TearDown();
        json_decref(tree);
    }

    // One letter per frame and action: P pressed, R released, D held, . idle.
    static std::string edges(int action)
    {
        // The checks run in a fixed order: pressed, then released, then down. A control pressed
        // this frame is also down, and it still reads "P".
        const Control& control = *controls->controls[action];
        return control.pressed ? "P" : control.released ? "R" : control.down ? "D" : ".";
    }

    test::ScriptedInput input;
    json_t* tree = nullptr;
};

} // namespace

TEST_F(FrameStepperTest, ScriptedHoldsGiveEdgesOnFixedSteps)
{
    test::FrameStepper stepper(input);
    // Baseline of joystick refreshes, so the check after the run counts only the stepper's own
    // refreshes.
    const int refreshed = input.updates;
    std::string right;
    std::string jump;
    std::string left;
    std::vector<int> indices;
    // The runs expand to 2 + 3 + 1 + 2 = 8 frames, one held-action set per frame, and run returns
    // that count.
    const std::vector<test::HeldActions> frames = test::script({
        {2, test::holdNothing               },
        {3, test::holdRight | test::holdJump},
        {1, test::holdJump | test::holdLeft },
        {2, test::holdNothing               },
    });
    EXPECT_EQ(stepper.run(frames,
                          [&](int frame) {
                              right += edges(ACTION_RIGHT);
                              jump += edges(ACTION_JUMP);
                              left += edges(ACTION_LEFT);
                              indices.push_back(frame);
                              // Every stepped frame gets the same delta of 1/60 s, with either
                              // argument to getDelta.
                              EXPECT_FLOAT_EQ(frameTimer->getDelta(false), 0.016667f);
                              EXPECT_FLOAT_EQ(frameTimer->getDelta(true), 0.016667f);
                          }),
              8);
    // A fresh control counts as held, so an idle one releases once first.
    EXPECT_EQ(right, "R.PDDR..");
    // Jump is held through both the Right+Jump run and the Jump+Left frame. It reads pressed on
    // frame 2, down on frames 3 to 5 and released on frame 6.
    EXPECT_EQ(jump, "R.PDDDR.") << "through its joystick button";
    EXPECT_EQ(left, "R....PR.") << "through its joystick axis";
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(input.isConnected(0)) << "holding a joystick input connects joystick 0";
    EXPECT_TRUE(joysticks->connected[0]);
    EXPECT_EQ(input.updates - refreshed, 8) << "the joysticks are refreshed every frame";

    int seen = 0;
    // Up is held for at most 100 frames, and the run stops as soon as the predicate sees three
    // callbacks. That adds 3 frames to the earlier 8, so the stepper reports 11 in all.
    EXPECT_EQ(stepper.runUntil(
                  test::holdUp, 100, [&seen] { return seen == 3; }, [&seen](int) { ++seen; }),
              3);
    EXPECT_EQ(stepper.frames(), 11);
}

TEST_F(FrameStepperTest, TheClockComesBackAfterTheStepper)
{
    {
        // A fixed step of 25000 gives a delta of 0.025 s, so the step is in microseconds. The
        // timer returns to 0 once the stepper is destroyed.
        test::FrameStepper slow(input, test::FrameStepper::stepperSamples, 25000);
        slow.run(1, test::holdNothing, [](int) { EXPECT_FLOAT_EQ(frameTimer->getDelta(true), 0.025f); });
        EXPECT_EQ(frameTimer->getFixedStep(), 25000);
    }
    EXPECT_EQ(frameTimer->getFixedStep(), 0);
}

TEST_F(FrameStepperTest, TheApplicationsFrameSamplesForItself)
{
    // In frameSamples mode the actions are held, but sampling is left to the application's own
    // frame. No joystick refresh happens here, and the controls keep their reset state: down, not
    // pressed.
    test::FrameStepper stepper(input, test::FrameStepper::frameSamples);
    const int refreshed = input.updates;
    stepper.run(2, test::holdUp, [](int) {});
    EXPECT_TRUE(input.isKeyPressed(sf::Keyboard::Up)) << "the frame's actions are held for the callback";
    EXPECT_EQ(input.updates, refreshed);
    EXPECT_TRUE(controls->controls[ACTION_UP]->down) << "nothing sampled: still as reset";
    EXPECT_FALSE(controls->controls[ACTION_UP]->pressed);
}
