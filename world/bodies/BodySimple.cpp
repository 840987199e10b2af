/*
 * A body with one look that only mirrors toward the facing and restarts at "Idle".
 */
#include "world/bodies/BodySimple.h"

namespace zev {

BodySimple::BodySimple(Character* owner, DataModel* model)
    : Body(owner, model)
{
}

void BodySimple::applyFacing()
{
    faceSideways();
}

void BodySimple::resetAnimation()
{
    play("Idle");
}

} // namespace zev
