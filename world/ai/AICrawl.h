#pragma once

#include "core/util/Geometry.h"
#include "core/util/Segment.h"
#include "world/ai/AI.h"

namespace zev {

// Walks along the ground and turns at walls and, unless it may fall, at
// edges, which a probe below its leading side finds.
class AICrawl : public AI {
public:
    AICrawl(Character* owner, const json_t* object);

    void prepareStep() override;
    void decide() override;
    void reset() override;
    void onContact(PhysicsSegment* segment) override;

    Direction startDirection;
    Direction direction;
    Segment probe;
    bool fall;

private:
    bool groundAhead();
};

} // namespace zev
