#pragma once

#include "core/app/Timer.h"
#include "world/objects/MapObject.h"

namespace zev {

class AnimatedSprite;
class DataSound;

// What the breakable and the fragile block share: once something cracks
// it, the crack animation plays over the block and after a moment the block
// bursts into its four quarters. A "Secret" block, once broken, stays broken
// for the rest of the visit; an ordinary one is back at every reset.
class MapObjectCrumbling : public MapObject {
public:
    // From the crack to the burst.
    static constexpr float crumbleTime = 0.3f;
    static constexpr float pieceLifetime = 0.25f;
    static constexpr float pieceSpeed = 100.f;

    // An ordinary block shows the crack's frame (last - first) / divisor
    // before it is cracked.
    MapObjectCrumbling(WorldHost* world, const json_t* object, int startCrackDivisor);
    ~MapObjectCrumbling() override;

    void reset() override;
    void tick() override;
    void drawExtra() override;

    // Starts the crack; once cracking, further cracks change nothing.
    void startCracking();

    DataSound* sound;
    AnimatedSprite* crack;
    Timer crumble;
    bool cracking;
    bool secret;
    int startCrackDivisor;

private:
    void burst();
};

} // namespace zev
