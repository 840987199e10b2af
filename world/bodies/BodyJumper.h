#pragma once

#include "world/bodies/Body.h"

namespace zev {

// Stands, jumps and falls.
class BodyJumper : public Body {
public:
    BodyJumper(Character* owner, DataModel* model);

    void chooseAnimation() override;
    void applyFacing() override;
    void resetAnimation() override;
};

} // namespace zev
