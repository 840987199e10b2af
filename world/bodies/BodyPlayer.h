#pragma once

#include "world/bodies/Body.h"

namespace zev {

class DataSheet;

// The player's look: dying, walking, standing, jumping and falling, upside
// down under reversed gravity, and the spawn animation after a respawn.
class BodyPlayer : public Body {
public:
    BodyPlayer(Character* owner, DataModel* model);

    void preUpdate() override;
    void chooseAnimation() override;
    void spawnEffect() override;
    void applyFacing() override;
    void resetAnimation() override;

    // Borrowed; null when the data names none.
    DataSheet* spawnSheet;
};

} // namespace zev
