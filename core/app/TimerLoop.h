#pragma once

namespace zev {

// Counts whole periods; the remainder carries over, so a step longer than a
// period loses none.
class TimerLoop {
public:
    // A step counts at most this many periods, so that callers can add the
    // count to their own numbers; only periods far below a microsecond reach it.
    static constexpr int maxTicks = 1000000;

    TimerLoop();

    void setPeriod(float seconds);
    void restart();
    void stop();
    // The number of periods that ended in this step; reaching exactly 0 does
    // not count yet. A period that is not positive never ticks.
    int tick(bool real);

    float left;
    float period;
};

} // namespace zev
