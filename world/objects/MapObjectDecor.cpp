/*
 * A decorative sprite whose optional flags mirror it by negating a scale axis or move it to the
 * front layer; it adds no behaviour.
 */
#include "world/objects/MapObjectDecor.h"

#include "core/app/Screen.h"
#include "core/media/AnimatedSprite.h"

namespace zev {

MapObjectDecor::MapObjectDecor(WorldHost* world, const json_t* object)
    : MapObject(world, object)
{
    setSprite(nameOf(object));
    if (optionalFlag(object, "FlipX")) {
        sprite->scale.x = -1.f;
    }
    if (optionalFlag(object, "FlipY")) {
        sprite->scale.y = -1.f;
    }
    if (optionalFlag(object, "Foreground")) {
        sprite->layer = Screen::frontLayer;
    }
}

} // namespace zev
