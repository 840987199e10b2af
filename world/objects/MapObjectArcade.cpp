/*
 * A cabinet object: touching it shows the selector hint, and using it opens the world's arcade
 * panel.
 */
#include "world/objects/MapObjectArcade.h"

#include "world/map/WorldHost.h"

namespace zev {

MapObjectArcade::MapObjectArcade(WorldHost* world, const json_t* object)
    : MapObject(world, object)
{
    setSprite(nameOf(object));
}

void MapObjectArcade::onTouch()
{
    showHint();
}

void MapObjectArcade::onUse()
{
    world->openArcade();
}

} // namespace zev
