/*
 * A body mirrored toward the horizontal facing that starts on "Idle".
 */
#include "world/bodies/BodyMoving.h"

#include "core/util/Geometry.h"
#include "world/characters/Character.h"

namespace zev {

BodyMoving::BodyMoving(Character* owner, DataModel* model)
    : Body(owner, model)
{
}

void BodyMoving::chooseAnimation()
{
    // The full velocity's length is used, not x alone, so purely vertical motion also plays
    // "Moving".
    play(length(owner->physics.velocity) != 0.f ? "Moving" : "Idle");
}

void BodyMoving::applyFacing()
{
    faceSideways();
}

void BodyMoving::resetAnimation()
{
    play("Idle");
}

} // namespace zev
