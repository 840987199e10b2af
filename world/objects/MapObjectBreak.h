#pragma once

#include "world/objects/MapObjectCrumbling.h"

namespace zev {

// A block that a shot breaks.
class MapObjectBreak : public MapObjectCrumbling {
public:
    static constexpr int startCrack = 5;

    MapObjectBreak(WorldHost* world, const json_t* object);

    void onHit() override;
};

} // namespace zev
