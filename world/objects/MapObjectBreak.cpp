/*
 * A crumbling block whose onHit starts the crack; until then it shows crack frame (last - first) /
 * 5.
 */
#include "world/objects/MapObjectBreak.h"

namespace zev {

MapObjectBreak::MapObjectBreak(WorldHost* world, const json_t* object)
    : MapObjectCrumbling(world, object, startCrack)
{
}

void MapObjectBreak::onHit()
{
    startCracking();
}

} // namespace zev
