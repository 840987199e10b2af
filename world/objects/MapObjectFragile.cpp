/*
 * A crumbling block cracked by any landing, first showing crack frame (last - first) / 3.
 */
#include "world/objects/MapObjectFragile.h"

namespace zev {

MapObjectFragile::MapObjectFragile(WorldHost* world, const json_t* object)
    : MapObjectCrumbling(world, object, startCrack)
{
}

void MapObjectFragile::onLanded(PhysicsBody&)
{
    startCracking();
}

} // namespace zev
