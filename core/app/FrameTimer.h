#pragma once

#include <SFML/System/Clock.hpp>

#include <cstdint>

namespace zev {

// Measures each frame's step and hands it out as the real step and the game
// step; the game step is 0 in frames where the level is frozen.
class FrameTimer {
public:
    // A long frame (loading, a window drag, no focus) counts as this much, so
    // the game slows down instead of jumping.
    static constexpr float maxStep = 0.04f;

    FrameTimer();
    ~FrameTimer();

    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    void reset();
    // Once at the start of every frame.
    void tick();
    // Ends a frame that lasted `elapsed` microseconds: both steps become it,
    // clamped to 0..maxStep. tick passes the time since the last tick; tests
    // and tools drive frames through it with made-up times, never the clock.
    void advance(int64_t elapsed);
    // Tests and replays run frames of a known length: with a fixed step every
    // tick advances by exactly that many microseconds, whatever the clock
    // says. 0, the game's own setting, takes the steps from the clock.
    void setFixedStep(int64_t microseconds);
    int64_t getFixedStep() const { return fixedStep; }
    // Freezes the game step of this frame; the next tick restores it.
    void pauseFrame();
    float getDelta(bool real) const;

private:
    sf::Clock* clock;
    int64_t last;
    float delta;
    float realDelta;
    int64_t fixedStep;
};

extern FrameTimer* frameTimer;

} // namespace zev
