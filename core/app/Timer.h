#pragma once

namespace zev {

// A countdown with a progress ratio; a timer set to a positive duration runs at once.
class Timer {
public:
    Timer();

    void set(float seconds);
    void restart();
    void stop();
    // Counts down by the real or the game step; false from the update in
    // which it runs out on.
    bool update(bool real);
    bool isRunning() const;
    // Time left over the duration when `remaining`, else the time gone; 0 for
    // a duration of 0.
    float getProgress(bool remaining) const;

    float left;
    float duration;
};

} // namespace zev
