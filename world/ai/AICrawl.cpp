#include "world/ai/AICrawl.h"

#include "world/ai/ObjectSettings.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/physics/PhysicsSegment.h"

namespace zev {

namespace {

// A crawler walks sideways; a vertical direction (or none given) walks right.
Direction crawlDirection(Direction direction)
{
    return directionAxis(direction) == AXIS_VERTICAL ? DIRECTION_RIGHT : direction;
}

} // namespace

AICrawl::AICrawl(Character* owner, const json_t* object)
    : AI(owner)
    , startDirection(crawlDirection(readDirectionSetting(object, "Moving", "Direction")))
    , direction(startDirection)
    , fall(readFlagSetting(object, "Moving", "Fall"))
{
}

// The probe runs in the air too, so a falling crawler turns every frame.
void AICrawl::prepareStep()
{
    applyGroundPhysics();
    if (!fall && !groundAhead()) {
        direction = oppositeDirection(direction);
    }
}

// The leading side, from its top corner to half the body's height below its feet.
bool AICrawl::groundAhead()
{
    probe.fromRectSide(direction, owner->physics.rect);
    probe.b.y += probe.length / 2.f;
    probe.update();
    return owner->world->map->probeRay(&probe, probeMask);
}

void AICrawl::decide()
{
    owner->facing.x = directionSign(direction);
    owner->physics.velocity.x = owner->runSpeed * static_cast<float>(directionSign(direction));
}

void AICrawl::reset()
{
    direction = startDirection;
}

// Walls and steep edges turn it; floors and gentle slopes do not.
void AICrawl::onContact(PhysicsSegment* segment)
{
    if (segment->axis == AXIS_VERTICAL) {
        direction = oppositeDirection(direction);
    }
}

} // namespace zev
