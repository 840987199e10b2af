#pragma once

#include "core/util/Geometry.h"
#include "world/ai/AI.h"

namespace zev {

// Walks along its direction, turning at anything it hits, and aims at the target.
class AISniper : public AI {
public:
    AISniper(Character* owner, const json_t* object);

    void decide() override;
    void aim() override;
    void reset() override;
    void onContact(PhysicsSegment* segment) override;
    bool hunts() const override;

    Direction startDirection;
    Direction direction;
    float cooldown;
    float offset;
};

} // namespace zev
