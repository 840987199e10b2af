/*
 * A trigger with no sprite set: each touch plays the goal sound and asks the world to complete the
 * map.
 */
#include "world/objects/MapObjectGoal.h"

#include "core/content/DataSound.h"
#include "world/map/WorldHost.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectGoal::MapObjectGoal(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , goalSound(gameMetaSound("Goal"))
{
}

void MapObjectGoal::onTouch()
{
    playSound(goalSound);
    world->completeMap();
}

} // namespace zev
