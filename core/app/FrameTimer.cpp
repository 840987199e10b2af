/*
 * Turns the time between ticks into the frame's step: tick takes the clock's time or the fixed
 * step, advance clamps it for both steps, and pauseFrame zeroes only the game step until the next
 * tick.
 */
#include "core/app/FrameTimer.h"

#include "core/util/Utility.h"

namespace zev {

FrameTimer* frameTimer = nullptr;

FrameTimer::FrameTimer()
    : clock(new sf::Clock())
    , last(0)
    , delta(0.f)
    , realDelta(0.f)
    , fixedStep(0)
{
    reset();
}

FrameTimer::~FrameTimer()
{
    delete clock;
}

void FrameTimer::reset()
{
    last = clock->getElapsedTime().asMicroseconds();
}

void FrameTimer::tick()
{
    const int64_t now = clock->getElapsedTime().asMicroseconds();
    advance(fixedStep > 0 ? fixedStep : now - last);
    last = now;
}

void FrameTimer::advance(int64_t elapsed)
{
    // A 100000-microsecond frame gives 0.1 seconds, clamped to 0.04.
    const float step = clamp(static_cast<float>(elapsed) / 1000000.f, 0.f, maxStep);
    delta = step;
    realDelta = step;
}

void FrameTimer::setFixedStep(int64_t microseconds)
{
    fixedStep = microseconds > 0 ? microseconds : 0;
}

void FrameTimer::pauseFrame()
{
    delta = 0.f;
}

float FrameTimer::getDelta(bool real) const
{
    return real ? realDelta : delta;
}

} // namespace zev
