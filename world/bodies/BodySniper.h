#pragma once

#include "world/bodies/Body.h"

namespace zev {

// Shows the gun raised or lowered by the aim: up, diagonally up, to the
// front, diagonally down or down.
class BodySniper : public Body {
public:
    // Limits of the aim's y (down is positive) between the five poses.
    static constexpr float steepLimit = 0.9f;
    static constexpr float diagonalLimit = 0.38f;

    BodySniper(Character* owner, DataModel* model);

    void chooseAnimation() override;
    void applyFacing() override;
    void resetAnimation() override;
};

} // namespace zev
