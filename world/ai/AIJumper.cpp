/*
 * Jumps at its target on a cooldown that runs only while it stands.
 */
#include "world/ai/AIJumper.h"

#include "core/util/Geometry.h"
#include "world/ai/ObjectSettings.h"
#include "world/characters/Character.h"

namespace zev {

AIJumper::AIJumper(Character* owner, const json_t* object)
    : AI(owner)
    , jumpDirection(0)
{
    jumpTimer.set(readNumberSetting(object, "Jumping", "Cooldown"));
}

void AIJumper::prepareStep()
{
    applyGroundPhysics();
}

void AIJumper::decide()
{
    PhysicsBody& body = owner->physics;
    findTarget();
    if (body.onGround) {
        jumpTimer.update(false);
    } else {
        // Any airborne frame restarts the wait, so the cooldown counts from landing.
        jumpTimer.restart();
    }
    // Horizontal speed is cleared every frame; only the air steering below adds any back.
    body.velocity.x = 0.f;
    body.walking = false;
    if (target == nullptr || !target->alive) {
        jumpTimer.restart();
        return;
    }
    // A bounce sets a new direction and the jumper steers in that same frame.
    if (body.onGround || body.bounced) {
        // The direction is taken on the ground or after a bounce, then held through the air.
        jumpDirection = sign(target->physics.position.x - body.position.x);
    }
    if (!body.onGround && jumpDirection != 0) {
        owner->facing.x = jumpDirection;
        owner->walk(jumpDirection);
    }
    if (!jumpTimer.isRunning()) {
        owner->jump();
    }
}

void AIJumper::reset()
{
    jumpTimer.restart();
}

bool AIJumper::hunts() const
{
    return true;
}

} // namespace zev
