/*
 * Moves to and fro along its map direction, reversing at each contact, while its weapon fires
 * along a fixed aim. reset restores the start direction, points the aim and turns the body along
 * it, and hands the Shooting cooldown and offset to the weapon.
 */
#include "world/ai/AICannon.h"

#include "world/ai/ObjectSettings.h"
#include "world/bodies/Body.h"
#include "world/characters/Character.h"

namespace zev {

AICannon::AICannon(Character* owner, const json_t* object)
    : AI(owner)
    , startDirection(readDirectionSetting(object, "Moving", "Direction"))
    , direction(startDirection)
    , aimDirection(readDirectionSetting(object, "Shooting", "Aim"))
    , cooldown(readNumberSetting(object, "Shooting", "Cooldown"))
    , offset(readNumberSetting(object, "Shooting", "Offset"))
{
}

void AICannon::decide()
{
    owner->physics.velocity = directionVector(direction) * owner->runSpeed;
}

// A cannon on a wall or the ceiling is drawn turned toward its aim.
void AICannon::reset()
{
    direction = startDirection;
    owner->aim = directionVector(aimDirection);
    owner->body->setDirection(aimDirection);
    setUpWeapon(cooldown, offset);
}

void AICannon::onContact(PhysicsSegment*)
{
    direction = oppositeDirection(direction);
}

} // namespace zev
