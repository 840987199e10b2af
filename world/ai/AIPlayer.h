#pragma once

#include "core/app/Timer.h"
#include "world/ai/AI.h"

namespace zev {

class DataSound;

// The player's controls: running, jumping and swimming, using objects and
// pausing; in water it slows the character and lets out bubbles, and after a
// respawn it restarts the map or shows the spawn animation. The player's
// weapon is never switched on.
class AIPlayer : public AI {
public:
    // Speeds, gravity and jumps in water, against the record's.
    static constexpr float waterFactor = 0.6f;
    // In water the body sinks at most this fast; it rises up to the motion's limit.
    static constexpr float sinkLimit = 100.f;
    static constexpr float riseLimit = 2000.f;
    static constexpr float bubblePeriod = 1.3f;

    // The player reads nothing from the map.
    AIPlayer(Character* owner, const json_t* object);

    void prepareStep() override;
    void decide() override;
    void reset() override;
    void onRespawn() override;
    void onContact(PhysicsSegment* segment) override;
    // Only the pause: the pause menu is the way out of a level whose view
    // lost the player (a spawn below the map, a body of no size).
    void thinkOffView() override;

    DataSound* splashSound;
    Timer bubbleTimer;
    // Set by a jump, held until Jump is let go.
    bool jumpLock;
    bool wasInWater;

private:
    void releaseBubbles(bool inWater);
    void scaleToWater(bool inWater);
    void pauseOnMenu();
};

} // namespace zev
