#pragma once

#include "core/util/Geometry.h"
#include "world/ai/AI.h"

namespace zev {

// Flies along its direction and back, turning at anything it hits; flying
// vertically it faces the target.
class AIFloat : public AI {
public:
    AIFloat(Character* owner, const json_t* object);

    void decide() override;
    void reset() override;
    void onContact(PhysicsSegment* segment) override;
    bool hunts() const override;

    Direction startDirection;
    Direction direction;
};

} // namespace zev
