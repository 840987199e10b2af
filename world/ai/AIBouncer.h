#pragma once

#include "core/app/Timer.h"
#include "core/util/Geometry.h"
#include "world/ai/AI.h"

namespace zev {

// Waits, dashes along its direction once the target lines up with it, stops
// at whatever it hits, turns back and waits again.
class AIBouncer : public AI {
public:
    static constexpr float waitTime = 0.5f;
    // The target lines up when it is nearer the axis than this many body diagonals.
    static constexpr float thresholdFactor = 1.5f;

    AIBouncer(Character* owner, const json_t* object);

    void decide() override;
    void reset() override;
    void onContact(PhysicsSegment* segment) override;
    bool hunts() const override;

    Direction startDirection;
    Direction direction;
    Axis axis;
    Timer waitTimer;
    bool waiting;
    // Pixels off the axis.
    float threshold;

private:
    bool targetLinedUp();
};

} // namespace zev
