#pragma once

#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// A solid block that turns the gravity of whatever lands on it.
class MapObjectAntigrav : public MapObject {
public:
    MapObjectAntigrav(WorldHost* world, const json_t* object);

    void onLanded(PhysicsBody& landed) override;

    DataSound* sound;
};

} // namespace zev
