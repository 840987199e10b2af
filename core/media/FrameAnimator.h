#pragma once

#include "core/app/TimerLoop.h"

namespace zev {

// The frame index of a sheet animation, advanced by the game step. The owner
// reads `frame` directly.
class FrameAnimator {
public:
    FrameAnimator();

    // All frames of a sheet, looping; a sheet of fewer than one frame counts as one.
    void setFrames(int count, float period);
    // Plays `first` to `last` (-1: the sheet's last frame); a period of 0 takes
    // the sheet's. The same range and period again keep the frame and time.
    void setRange(int first, int last, bool loop, float period);
    void restart();
    void update();
    bool isPlaying() const;

    TimerLoop ticker;
    int frameCount;
    int frame;
    float defaultPeriod;
    int first;
    int last;
    bool loop;
};

} // namespace zev
