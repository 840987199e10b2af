#pragma once

#include "world/ai/AI.h"

namespace zev {

// Keeps level with the target and shoots straight at it.
class AILeveler : public AI {
public:
    AILeveler(Character* owner, const json_t* object);

    void decide() override;
    void reset() override;
    bool hunts() const override;

    float cooldown;
    float offset;
};

} // namespace zev
