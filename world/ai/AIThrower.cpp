#include "world/ai/AIThrower.h"

#include "world/ai/ObjectSettings.h"
#include "world/characters/Character.h"

namespace zev {

AIThrower::AIThrower(Character* owner, const json_t* object)
    : AI(owner)
    , aimDirection(readDirectionSetting(object, "Shooting", "Aim"))
    , cooldown(readNumberSetting(object, "Shooting", "Cooldown"))
    , offset(readNumberSetting(object, "Shooting", "Offset"))
{
}

void AIThrower::decide()
{
    owner->aim = normalize(directionVector(aimDirection) + sf::Vector2f(0.f, lift));
}

// An aim of none keeps the spawn's facing: a facing of 0 would scale the
// sprite to nothing.
void AIThrower::reset()
{
    const int side = directionSign(aimDirection);
    if (side != 0) {
        owner->facing.x = side;
    }
    setUpWeapon(cooldown, offset);
}

} // namespace zev
