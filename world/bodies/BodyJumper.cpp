/*
 * A body that shows "Idle" on the ground and the jump or fall animation in the air, mirrored
 * toward the horizontal facing.
 */
#include "world/bodies/BodyJumper.h"

#include "world/characters/Character.h"

namespace zev {

BodyJumper::BodyJumper(Character* owner, DataModel* model)
    : Body(owner, model)
{
}

void BodyJumper::chooseAnimation()
{
    play(owner->physics.onGround ? "Idle" : airAnimation());
}

void BodyJumper::applyFacing()
{
    faceSideways();
}

void BodyJumper::resetAnimation()
{
    play("Idle");
}

} // namespace zev
