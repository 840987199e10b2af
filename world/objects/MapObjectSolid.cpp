/*
 * Builds a solid block whose sprite comes from the object's name, drawn on the screen's front
 * layer.
 */
#include "world/objects/MapObjectSolid.h"

#include "core/app/Screen.h"
#include "core/media/AnimatedSprite.h"

namespace zev {

MapObjectSolid::MapObjectSolid(WorldHost* world, const json_t* object)
    : MapObject(world, object)
{
    solid = true;
    setSprite(nameOf(object));
    sprite->layer = Screen::frontLayer;
}

} // namespace zev
