#pragma once

namespace zev {

// An on/off flag toggled once per period; starts on.
class TimerBlink {
public:
    explicit TimerBlink(float period = 0.f);

    void reset();
    // A period that is not positive never toggles and reports false.
    bool update(bool real);

    float left;
    float period;
    bool on;
};

} // namespace zev
