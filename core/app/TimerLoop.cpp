#include "core/app/TimerLoop.h"

#include "core/app/FrameTimer.h"

#include <algorithm>
#include <cmath>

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

// Counted, not looped: a tiny period would take millions of turns, and one
// too small to change `left` would never end.
int TimerLoop::tick(bool real)
{
    // A rate of 0 from the data would never end a period.
    if (!(period > 0.f)) {
        return 0;
    }
    left -= frameTimer->getDelta(real);
    if (!(left < 0.f)) {
        return 0;
    }
    const double periods = std::ceil(-static_cast<double>(left) / static_cast<double>(period));
    const int count = periods < static_cast<double>(maxTicks) ? std::max(1, static_cast<int>(periods)) : maxTicks;
    left += static_cast<float>(count) * period;
    // Rounding may leave a hair below 0 or a whole period left.
    if (left < 0.f || !(left < period)) {
        left = 0.f;
    }
    return count;
}

} // namespace zev
