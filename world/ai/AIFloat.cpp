/*
 * Flies to and fro along its map direction, reversing at each contact. Flying horizontally it
 * faces its way of travel; flying vertically it turns toward the target found each frame, and
 * keeps its facing when none is found.
 */
#include "world/ai/AIFloat.h"

#include "world/ai/ObjectSettings.h"
#include "world/characters/Character.h"

namespace zev {

AIFloat::AIFloat(Character* owner, const json_t* object)
    : AI(owner)
    , startDirection(readDirectionSetting(object, "Moving", "Direction"))
    , direction(startDirection)
{
}

void AIFloat::decide()
{
    if (directionAxis(direction) == AXIS_HORIZONTAL) {
        owner->facing.x = directionSign(direction);
    } else {
        findTarget();
        if (target != nullptr) {
            owner->facing.x = sign(target->physics.position.x - owner->physics.position.x);
        }
    }
    owner->physics.velocity = directionVector(direction) * owner->runSpeed;
}

void AIFloat::reset()
{
    direction = startDirection;
}

void AIFloat::onContact(PhysicsSegment*)
{
    direction = oppositeDirection(direction);
}

bool AIFloat::hunts() const
{
    return true;
}

} // namespace zev
