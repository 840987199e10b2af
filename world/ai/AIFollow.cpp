#include "world/ai/AIFollow.h"

#include "core/util/Geometry.h"
#include "world/characters/Character.h"

namespace zev {

AIFollow::AIFollow(Character* owner, const json_t*)
    : AI(owner)
{
}

void AIFollow::decide()
{
    findTarget();
    if (target == nullptr || !target->alive) {
        return;
    }
    PhysicsBody& body = owner->physics;
    const sf::Vector2f heading = normalize(target->physics.position - body.position);
    // Exactly on the target there is no way to it: fly on as before.
    if (heading == sf::Vector2f(0.f, 0.f)) {
        return;
    }
    body.velocity = heading * owner->runSpeed;
    owner->facing.x = sign(body.velocity.x);
}

bool AIFollow::hunts() const
{
    return true;
}

} // namespace zev
