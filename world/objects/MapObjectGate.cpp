/*
 * A solid front-layer gate that reset hides. onBossFight shows it and plays the break sound only
 * when it was hidden, so calls while it is shown stay silent.
 */
#include "world/objects/MapObjectGate.h"

#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectGate::MapObjectGate(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , sound(gameMetaSound("Break"))
{
    solid = true;
    setSprite(nameOf(object));
    sprite->layer = Screen::frontLayer;
}

void MapObjectGate::reset()
{
    hidden = true;
}

void MapObjectGate::onBossFight()
{
    if (hidden) {
        hidden = false;
        playSound(sound);
    }
}

} // namespace zev
