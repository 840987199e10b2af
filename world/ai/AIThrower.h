#pragma once

#include "core/util/Geometry.h"
#include "world/ai/AI.h"

namespace zev {

// Stands and lobs its shots upward to one side, on its cooldown alone.
class AIThrower : public AI {
public:
    // Added to the aim direction: left or right throws about 63 degrees up.
    static constexpr float lift = -2.f;

    AIThrower(Character* owner, const json_t* object);

    void decide() override;
    void reset() override;

    Direction aimDirection;
    float cooldown;
    float offset;
};

} // namespace zev
