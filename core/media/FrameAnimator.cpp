#include "core/media/FrameAnimator.h"

#include "core/util/Geometry.h"
#include "core/util/Utility.h"

namespace zev {

FrameAnimator::FrameAnimator()
    : frameCount(0)
    , frame(0)
    , defaultPeriod(0.f)
    , first(0)
    , last(0)
    , loop(false)
{
    ticker.setPeriod(0.1f);
}

void FrameAnimator::setFrames(int count, float period)
{
    defaultPeriod = period;
    frameCount = count < 1 ? 1 : count;
    setRange(0, -1, true, period);
}

void FrameAnimator::setRange(int first, int last, bool loop, float period)
{
    if (period == 0.f) {
        period = defaultPeriod;
    }
    if (first == this->first && last == this->last && loop == this->loop && period == ticker.period) {
        return;
    }
    this->first = first;
    this->last = last;
    this->loop = loop;
    frame = first;
    // Before setFrames there is no sheet: count it as one frame, like an empty sheet.
    const int sheetFrames = frameCount < 1 ? 1 : frameCount;
    if (this->last == -1 || this->last >= sheetFrames) {
        this->last = sheetFrames - 1;
    }
    ticker.setPeriod(period);
}

void FrameAnimator::restart()
{
    frame = first;
    ticker.restart();
}

void FrameAnimator::update()
{
    if (first == last) {
        return;
    }
    frame += ticker.tick(false);
    if (loop) {
        // A range that runs backwards has no cycle to wrap into.
        frame = first < last ? wrapValue(frame, first, last) : first;
    } else {
        frame = clamp(frame, first, last);
    }
}

bool FrameAnimator::isPlaying() const
{
    return loop || frame != last;
}

} // namespace zev
