#pragma once

#include "world/bodies/Body.h"

namespace zev {

// "Moving" while it moves at all, else "Idle".
class BodyMoving : public Body {
public:
    BodyMoving(Character* owner, DataModel* model);

    void chooseAnimation() override;
    void applyFacing() override;
    void resetAnimation() override;
};

} // namespace zev
