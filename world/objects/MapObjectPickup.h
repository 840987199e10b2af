#pragma once

#include "core/app/Timer.h"
#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// What an item and a coin share: a white flash at the end of every sparkle
// cycle, and the taking, which splashes, saves the pick-up and plays the
// collect sound. A taken pick-up stays taken through map resets.
class MapObjectPickup : public MapObject {
public:
    static constexpr float flashPeriod = 0.7f;
    // The last part of each cycle, drawn white.
    static constexpr float flashTime = 0.1f;
    static constexpr int splashCount = 8;
    static constexpr float splashSpread = 1.5707963f;

    MapObjectPickup(WorldHost* world, const json_t* object);

    void reset() override;
    void tick() override;

    // Sets the flag (none for null) and saves the id, as money or as an item.
    void take(const char* flag, bool money);

    DataSound* collectSound;
    Timer flash;
};

} // namespace zev
