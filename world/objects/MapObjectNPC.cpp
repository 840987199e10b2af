#include "world/objects/MapObjectNPC.h"

#include "core/app/Log.h"
#include "core/app/Style.h"
#include "core/content/DataModel.h"
#include "core/content/DataNPC.h"
#include "core/content/Database.h"
#include "core/media/AnimatedSprite.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "world/map/WorldHost.h"

#include <cmath>

namespace zev {

bool speechConditionHolds(const json_t* check)
{
    const char* flag;
    const json_t* value;
    json_object_foreach(const_cast<json_t*>(check), flag, value)
    {
        if (progress->hasFlag(flag) != json_is_true(value)) {
            return false;
        }
    }
    return true;
}

// A character nobody could see is left out: it neither walks nor speaks.
DataNPC* MapObjectNPC::findVisible(const json_t* object)
{
    DataNPC* record = database->getNPC(nameOf(object));
    return record != nullptr && record->model != nullptr ? record : nullptr;
}

MapObjectNPC::MapObjectNPC(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , npc(findVisible(object))
    , face(enumFromName(textProperty(object, "Face"), DirectionNames))
    , walking(false)
    , targetX(0.0f)
    , minX(body.rect.left)
    , maxX(body.rect.left + body.rect.width)
{
    setSpriteFromRecord(npc != nullptr ? npc->model : nullptr);
    home = body.position;
    const float halfFrame = body.size.x / 2.0f;
    minX += halfFrame;
    maxX -= halfFrame;
    if (wanders() && maxX - minX < 2.0f * minimumWalk) {
        logger->write(LOG_ERR, "NPC ID#%d has no room to walk", id);
    }
}

// A character of speed 0 cannot walk anywhere: it stands where it is.
bool MapObjectNPC::wanders() const
{
    return npc != nullptr && npc->wander && npc->speed > 0.0f;
}

void MapObjectNPC::reset()
{
    body.position = home;
    sprite->scale.x = static_cast<float>(directionSign(static_cast<Direction>(face)));
    body.updateRect();
    stand();
}

void MapObjectNPC::stand()
{
    walking = false;
    body.velocity.x = 0.0f;
    sprite->play("Idle");
    standTimer.set(randomFloat(minimumStand, maximumStand));
}

// Where no end of the range is far enough to walk to, the character stands
// again instead of drawing points for ever.
void MapObjectNPC::walkToRandomPoint()
{
    if (!hasRoomToWalk()) {
        stand();
        return;
    }
    const float x = body.position.x;
    do {
        targetX = randomFloat(minX, maxX);
    } while (std::fabs(targetX - x) < minimumWalk);
    walking = true;
    body.velocity.x = npc->speed * static_cast<float>(sign(targetX - x));
    sprite->play("Moving");
    sprite->scale.x = static_cast<float>(sign(body.velocity.x));
}

// The random points include both ends, so one far enough end will be drawn.
bool MapObjectNPC::hasRoomToWalk() const
{
    const float x = body.position.x;
    return x - minX >= minimumWalk || maxX - x >= minimumWalk;
}

void MapObjectNPC::tick()
{
    if (!wanders()) {
        return;
    }
    if (walking) {
        walk();
    } else if (!standTimer.update(false)) {
        walkToRandomPoint();
    }
}

void MapObjectNPC::walk()
{
    body.integrate();
    const bool arrived = body.velocity.x < 0.0f ? body.position.x <= targetX : body.position.x >= targetX;
    if (arrived) {
        body.position.x = targetX;
        body.updateRect();
        stand();
    }
}

void MapObjectNPC::onTouch()
{
    showHint();
}

// The first line whose condition holds speaks; a line that sets a flag
// changes which one holds next time.
void MapObjectNPC::onUse()
{
    if (npc == nullptr) {
        return;
    }
    size_t index;
    const json_t* line;
    json_array_foreach(npc->speech, index, line)
    {
        if (!speechConditionHolds(json_object_get(line, "Check"))) {
            continue;
        }
        progress->setFlag(json_string_value(json_object_get(line, "Flag")));
        world->showMessage(json_string_value(json_object_get(line, "Text")));
        soundPlayer->play(style->menu.pick);
        return;
    }
}

} // namespace zev
