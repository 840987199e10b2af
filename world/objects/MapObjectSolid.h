#pragma once

#include "world/objects/MapObject.h"

namespace zev {

// A plain solid block, drawn in front of the characters.
class MapObjectSolid : public MapObject {
public:
    // Its sprite is the sheet of the object's "name".
    MapObjectSolid(WorldHost* world, const json_t* object);
};

} // namespace zev
