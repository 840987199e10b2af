#pragma once

#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// An invisible trigger that completes the map.
class MapObjectGoal : public MapObject {
public:
    MapObjectGoal(WorldHost* world, const json_t* object);

    // Every frame of contact; completing leaves the playing mode at once.
    void onTouch() override;

    DataSound* goalSound;
};

} // namespace zev
