#pragma once

#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// A block that closes the way while a boss fight runs. Open is hidden: the
// gate is open after loading and every reset and closes when a fight starts.
// A flag set in the level gives it its Check's answer, so a gate without a
// Check closes then too.
class MapObjectGate : public MapObject {
public:
    MapObjectGate(WorldHost* world, const json_t* object);

    void reset() override;
    void onBossFight() override;

    DataSound* sound;
};

} // namespace zev
