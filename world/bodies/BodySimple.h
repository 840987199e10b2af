#pragma once

#include "world/bodies/Body.h"

namespace zev {

// One look that only turns toward the facing.
class BodySimple : public Body {
public:
    BodySimple(Character* owner, DataModel* model);

    void applyFacing() override;
    void resetAnimation() override;
};

} // namespace zev
