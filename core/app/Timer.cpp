/*
 * A countdown stepped by the frame timer's real or game delta; the duration is kept so restart can
 * run it again and getProgress can give a ratio.
 */
#include "core/app/Timer.h"

#include "core/app/FrameTimer.h"
#include "core/util/Utility.h"

namespace zev {

Timer::Timer()
    : left(0.f)
    , duration(0.f)
{
    set(0.f);
}

void Timer::set(float seconds)
{
    duration = seconds;
    left = seconds;
}

void Timer::restart()
{
    left = duration;
}

void Timer::stop()
{
    left = 0.f;
}

bool Timer::update(bool real)
{
    // Written negated so a NaN left counts as run out too.
    if (!(left > 0.f)) {
        return false;
    }
    left -= frameTimer->getDelta(real);
    if (!(left > 0.f)) {
        // An overshoot stops at exactly 0, so progress then reads 1.
        left = 0.f;
    }
    return left > 0.f;
}

bool Timer::isRunning() const
{
    return left > 0.f;
}

float Timer::getProgress(bool remaining) const
{
    if (duration == 0.f) {
        return 0.f;
    }
    const float ratio = remaining ? left / duration : (duration - left) / duration;
    return clamp(ratio, 0.f, 1.f);
}

} // namespace zev
