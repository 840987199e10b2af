/*
 * A coin that, when touched while still active, is taken as money and sets no flag.
 */
#include "world/objects/MapObjectPoints.h"

namespace zev {

MapObjectPoints::MapObjectPoints(WorldHost* world, const json_t* object)
    : MapObjectPickup(world, object)
{
    setSprite(nameOf(object));
}

void MapObjectPoints::onTouch()
{
    if (active) {
        take(nullptr, true);
    }
}

} // namespace zev
