#pragma once

#include "world/objects/MapObjectCrumbling.h"

namespace zev {

// A block that breaks under whatever comes to rest on it, whether or not it
// stays there.
class MapObjectFragile : public MapObjectCrumbling {
public:
    static constexpr int startCrack = 3;

    MapObjectFragile(WorldHost* world, const json_t* object);

    void onLanded(PhysicsBody& landed) override;
};

} // namespace zev
