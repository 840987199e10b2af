#pragma once

#include "world/objects/MapObject.h"

namespace zev {

// A picture placed in the level, mirrored by "FlipX" and "FlipY" and drawn
// over the characters with "Foreground". No behaviour, not solid.
class MapObjectDecor : public MapObject {
public:
    MapObjectDecor(WorldHost* world, const json_t* object);
};

} // namespace zev
