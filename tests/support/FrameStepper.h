#pragma once

#include "support/ScriptedInput.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace zev::test {

// A run of frames holding the same actions, for writing scripts short:
//   script({{30, holdRight}, {1, holdRight | holdJump}, {60, holdNothing}})
struct HeldRun {
    int frames;
    HeldActions held;
};

std::vector<HeldActions> script(std::initializer_list<HeldRun> runs);

// Steps frames with a fixed step and scripted controls. Each frame it holds
// the frame's actions in the scripted input, then, unless the callback runs
// the application's own frame, ticks the frame timer and samples the
// joysticks and controls as the application's frame does, then calls the
// callback with the frame's index. The frame timer runs on the fixed step
// while the stepper lives; the clock comes back after it.
class FrameStepper {
public:
    // Who ticks the frame timer and samples the controls each frame.
    enum Sampling {
        // The stepper, before the callback: a map's update and touches.
        stepperSamples,
        // The callback itself: Application::frame.
        frameSamples
    };

    static constexpr int64_t sixtieth = 16667;

    using Frame = std::function<void(int frame)>;

    explicit FrameStepper(ScriptedInput& input, Sampling sampling = stepperSamples, int64_t step = sixtieth);
    ~FrameStepper();

    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    // One frame per entry of `held`; returns the frames run.
    int run(const std::vector<HeldActions>& held, const Frame& frame);
    // `count` frames holding the same actions.
    int run(int count, HeldActions held, const Frame& frame);
    // Frames holding `held` until `done` is true after one, at most `limit`;
    // returns the frames run.
    int runUntil(HeldActions held, int limit, const std::function<bool()>& done, const Frame& frame);

    // Frames run so far, over every call.
    int frames() const { return count; }

private:
    void step(HeldActions held, const Frame& frame);

    ScriptedInput& input;
    Sampling sampling;
    int64_t previousStep;
    int count = 0;
};

} // namespace zev::test
