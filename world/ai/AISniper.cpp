/*
 * A controller that walks the character along one of the four directions at its running speed,
 * turns back at any contact and aims at its target. The constructor reads the start direction and
 * the shooting settings from the map object. reset restores the start direction and aim, and hands
 * the cooldown and offset to setUpWeapon.
 */
#include "world/ai/AISniper.h"

#include "core/util/Geometry.h"
#include "world/ai/ObjectSettings.h"
#include "world/characters/Character.h"

namespace zev {

AISniper::AISniper(Character* owner, const json_t* object)
    : AI(owner)
    , startDirection(readDirectionSetting(object, "Moving", "Direction"))
    , direction(startDirection)
    , cooldown(readNumberSetting(object, "Shooting", "Cooldown"))
    , offset(readNumberSetting(object, "Shooting", "Offset"))
{
}

void AISniper::decide()
{
    findTarget();
    // The velocity is set outright at each decision, with no acceleration, so a turn made by
    // onContact shows from the next decision on.
    owner->physics.velocity = directionVector(direction) * owner->runSpeed;
}

// A target straight above or below faces it right; one exactly where the
// sniper stands keeps the last aim.
void AISniper::aim()
{
    if (target == nullptr) {
        return;
    }
    const sf::Vector2f heading = normalize(target->physics.position - owner->physics.position);
    if (heading == sf::Vector2f(0.f, 0.f)) {
        return;
    }
    owner->aim = heading;
    const int side = sign(owner->aim.x);
    owner->facing.x = side != 0 ? side : 1;
}

void AISniper::reset()
{
    direction = startDirection;
    // The aim starts straight down, since y grows downward.
    owner->aim = sf::Vector2f(0.f, 1.f);
    setUpWeapon(cooldown, offset);
}

void AISniper::onContact(PhysicsSegment*)
{
    // Any contact reverses the direction, whatever the segment's kind.
    direction = oppositeDirection(direction);
}

bool AISniper::hunts() const
{
    return true;
}

} // namespace zev
