#include "core/app/TimerLoop.h"

#include "core/app/FrameTimer.h"

namespace zev {

TimerLoop::TimerLoop()
    : left(0.f)
    , period(0.f)
{
    setPeriod(0.1f);
}

void TimerLoop::setPeriod(float seconds)
{
    period = seconds;
    left = seconds;
}

void TimerLoop::restart()
{
    left = period;
}

void TimerLoop::stop()
{
    left = 0.f;
}

int TimerLoop::tick(bool real)
{
    // A rate of 0 from the data would otherwise loop for ever.
    if (!(period > 0.f)) {
        return 0;
    }
    left -= frameTimer->getDelta(real);
    int count = 0;
    while (left < 0.f) {
        left += period;
        ++count;
    }
    return count;
}

} // namespace zev
