#pragma once

#include "world/ai/AI.h"

namespace zev {

// Flies straight at the target; without a living one it drifts on.
class AIFollow : public AI {
public:
    // Reads nothing from the map.
    AIFollow(Character* owner, const json_t* object);

    void decide() override;
    bool hunts() const override;
};

} // namespace zev
