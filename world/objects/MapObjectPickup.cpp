/*
 * Shared pick-up behaviour: a looping flash timer shades the sprite white for the last part of
 * each cycle, and take() deactivates the object, adds a splash to the map's effects and records
 * the pick-up in the save progress.
 */
#include "world/objects/MapObjectPickup.h"

#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "core/progress/Progress.h"
#include "world/effects/EffectSplash.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectPickup::MapObjectPickup(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , collectSound(gameMetaSound("Collect"))
{
    flash.set(flashPeriod);
}

// The object's being taken is the save game's business, not the reset's.
void MapObjectPickup::reset()
{
    flash.restart();
}

void MapObjectPickup::tick()
{
    if (!flash.update(false)) {
        flash.restart();
    }
    // The timer counts down, so left below flashTime means the final 0.1 s of each 0.7 s cycle is
    // drawn white.
    sprite->shading = flash.left < flashTime ? SHADING_WHITE : SHADING_PLAIN;
}

void MapObjectPickup::take(const char* flag, bool money)
{
    active = false;
    world->map->effects.push_back(new EffectSplash(sf::Color::White, splashCount, body.position, splashSpread));
    progress->setFlag(flag);
    progress->pickItem(id, money);
    playSound(collectSound);
}

} // namespace zev
