#include "world/objects/MapObjectDoor.h"

#include "core/app/Log.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"

namespace zev {

MapObjectDoor::MapObjectDoor(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , pair(integerProperty(object, "Pair"))
    , linked(false)
{
    if (pair == 0) {
        logger->write(LOG_ERR, "Orphaned door ID#%d", id);
    }
    setSprite(nameOf(object));
}

// A pair that names no object leaves the door shut, rather than sending the
// player to the map's corner.
void MapObjectDoor::link(Map& map)
{
    if (pair == 0) {
        return;
    }
    const MapObject* other = map.findObjectById(pair);
    if (other == nullptr) {
        logger->write(LOG_ERR, "Door ID#%d leads to no object ID#%d", id, pair);
        return;
    }
    target = other->body.rect;
    linked = true;
}

void MapObjectDoor::onTouch()
{
    showHint();
}

void MapObjectDoor::onUse()
{
    if (linked) {
        world->teleport(target);
    }
}

} // namespace zev
