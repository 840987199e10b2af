/*
 * Matches the target's height: it moves only up or down at running speed toward the target, and
 * faces and aims horizontally at it. On reset its weapon takes the map's Shooting cooldown and
 * offset.
 */
#include "world/ai/AILeveler.h"

#include "core/util/Geometry.h"
#include "world/ai/ObjectSettings.h"
#include "world/characters/Character.h"

namespace zev {

AILeveler::AILeveler(Character* owner, const json_t* object)
    : AI(owner)
    , cooldown(readNumberSetting(object, "Shooting", "Cooldown"))
    , offset(readNumberSetting(object, "Shooting", "Offset"))
{
}

// Without a living target it keeps its last velocity.
void AILeveler::decide()
{
    findTarget();
    if (target == nullptr || !target->alive) {
        return;
    }
    const sf::Vector2f d = target->physics.position - owner->physics.position;
    owner->facing.x = sign(d.x);
    owner->aim = sf::Vector2f(static_cast<float>(owner->facing.x), 0.f);
    owner->physics.velocity = sf::Vector2f(0.f, static_cast<float>(sign(d.y)) * owner->runSpeed);
}

void AILeveler::reset()
{
    setUpWeapon(cooldown, offset);
}

bool AILeveler::hunts() const
{
    return true;
}

} // namespace zev
