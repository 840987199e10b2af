#pragma once

#include "core/util/Geometry.h"
#include "world/ai/AI.h"

namespace zev {

// Moves along its direction at running speed (a speed of 0 stands), turns at
// whatever it hits, and fires along a fixed aim on its cooldown alone.
class AICannon : public AI {
public:
    AICannon(Character* owner, const json_t* object);

    void decide() override;
    void reset() override;
    void onContact(PhysicsSegment* segment) override;

    Direction startDirection;
    Direction direction;
    Direction aimDirection;
    float cooldown;
    float offset;
};

} // namespace zev
