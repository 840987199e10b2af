/*
 * Drives a test's frames: script expands runs of held actions into one entry per frame, and every
 * run method goes through step, which holds the actions, ticks the timer and samples input when
 * the stepper samples, then calls the callback with a running index. The constructor puts the
 * frame timer on a fixed step, and the destructor restores the step it found.
 */
#include "support/FrameStepper.h"

#include "core/app/FrameTimer.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"

#include <gtest/gtest.h>

namespace zev::test {

std::vector<HeldActions> script(std::initializer_list<HeldRun> runs)
{
    std::vector<HeldActions> frames;
    for (const HeldRun& run : runs) {
        // A run {30, holdRight} appends 30 copies of holdRight.
        frames.insert(frames.end(), static_cast<size_t>(run.frames), run.held);
    }
    return frames;
}

FrameStepper::FrameStepper(ScriptedInput& input, Sampling sampling, int64_t step)
    : input(input)
    , sampling(sampling)
    , previousStep(0)
{
    if (frameTimer == nullptr) {
        ADD_FAILURE() << "frames need the FrameTimer service";
        return;
    }
    previousStep = frameTimer->getFixedStep();
    frameTimer->setFixedStep(step);
}

FrameStepper::~FrameStepper()
{
    if (frameTimer != nullptr) {
        frameTimer->setFixedStep(previousStep);
    }
}

int FrameStepper::run(const std::vector<HeldActions>& held, const Frame& frame)
{
    for (HeldActions actions : held) {
        step(actions, frame);
    }
    return static_cast<int>(held.size());
}

int FrameStepper::run(int count, HeldActions held, const Frame& frame)
{
    for (int i = 0; i < count; ++i) {
        step(held, frame);
    }
    // A zero or negative count steps nothing and reports 0.
    return count > 0 ? count : 0;
}

int FrameStepper::runUntil(HeldActions held, int limit, const std::function<bool()>& done, const Frame& frame)
{
    int run = 0;
    while (run < limit) {
        step(held, frame);
        ++run;
        // done is checked after each frame, so the count includes the frame that made it true.
        if (done()) {
            break;
        }
    }
    return run;
}

void FrameStepper::step(HeldActions held, const Frame& frame)
{
    if (controls != nullptr) {
        input.holdActions(held, *controls);
    } else if (held != holdNothing) {
        ADD_FAILURE() << "holding actions needs the Controls service";
    }
    if (sampling == stepperSamples && frameTimer != nullptr) {
        frameTimer->tick();
        if (joysticks != nullptr) {
            joysticks->update();
        }
        if (controls != nullptr) {
            controls->update();
        }
    }
    // The callback sees the index before the increment, so the first frame is 0.
    frame(count);
    ++count;
}

} // namespace zev::test
