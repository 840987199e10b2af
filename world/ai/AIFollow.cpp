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
    body.velocity = setLength(target->physics.position - body.position, owner->runSpeed);
    owner->facing.x = sign(body.velocity.x);
}

} // namespace zev
