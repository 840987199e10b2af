#pragma once

#include "core/app/Timer.h"
#include "world/ai/AI.h"

namespace zev {

// Stands, then jumps toward the target every cooldown, steering in the air
// toward where the target was at the take-off.
class AIJumper : public AI {
public:
    AIJumper(Character* owner, const json_t* object);

    void prepareStep() override;
    void decide() override;
    void reset() override;
    bool hunts() const override;

    // Counts only while standing.
    Timer jumpTimer;
    // -1, 0 or +1.
    int jumpDirection;
};

} // namespace zev
