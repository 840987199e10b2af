/*
 * A blink that flips on and off once per period of real or game time.
 */
#include "core/app/TimerBlink.h"

#include "core/app/FrameTimer.h"

namespace zev {

TimerBlink::TimerBlink(float period)
    : left(period)
    , period(period)
    , on(true)
{
}

void TimerBlink::reset()
{
    on = true;
    left = period;
}

bool TimerBlink::update(bool real)
{
    if (!(period > 0.f)) {
        return false;
    }
    left -= frameTimer->getDelta(real);
    // A long frame flips once per whole period: period 0.1 and delta 0.25 flip twice.
    while (left <= 0.f) {
        left += period;
        on = !on;
    }
    return on;
}

} // namespace zev
