#include "world/objects/MapObjectAntigrav.h"

#include "core/content/DataSound.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectAntigrav::MapObjectAntigrav(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , sound(gameMetaSound("Antigrav"))
{
    solid = true;
    setSprite(nameOf(object));
}

// Landing on it again turns the gravity back.
void MapObjectAntigrav::onLanded(PhysicsBody& landed)
{
    landed.gravity = -landed.gravity;
    playSound(sound);
}

} // namespace zev
