/*
 * Collision edges that are tested against a body's box or a ray and then resolved. Each test
 * writes its results into the segment's own penetration and distance fields. The matching resolve
 * call reads those fields back, so it must follow its test on the same segment before that segment
 * is tested again. Geometry is kept with a main axis and a slope, so the segment's line can be
 * read as a height over that axis.
 */
#include "world/physics/PhysicsSegment.h"

#include "core/util/Utility.h"
#include "world/objects/MapObject.h"
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsBody.h"

#include <cmath>

namespace zev {

// Kind values paired with the names read from the map; the entry with a null name closes the
// table.
const EnumEntry PhysicsKind[] = {
    {PHYS_SOLID,    "phys_solid"   },
    {PHYS_PLATFORM, "phys_platform"},
    {PHYS_BARRIER,  "phys_barrier" },
    {PHYS_DEATH,    "phys_death"   },
    {PHYS_BOUNCE,   "phys_bounce"  },
    {PHYS_SOLID,    nullptr        },
};

PhysicsSegment::PhysicsSegment(MapObject* owner)
    : owner(owner)
    , kind(PHYS_SOLID)
    , axis(AXIS_HORIZONTAL)
    , penetration(0.f)
    , slope(0.f)
    , distance(0.f)
    , stamp(0)
{
}

PhysicsSegment::PhysicsSegment(PhysicsKindValue kind, const sf::Vector2f& p, const sf::Vector2f& q,
                               const sf::Vector2f& origin)
    : owner(nullptr)
    , kind(kind)
    , axis(AXIS_HORIZONTAL)
    , penetration(0.f)
    , slope(0.f)
    , distance(0.f)
    , stamp(0)
{
    // Level segments are stored in absolute coordinates, so both ends get the origin added once
    // here.
    setGeometry(p + origin, q + origin);
}

void PhysicsSegment::setGeometry(const sf::Vector2f& a, const sf::Vector2f& b)
{
    geometry.a = a;
    geometry.b = b;
    geometry.update();
    // This must follow geometry.update(), because updateAxis reads geometry.delta.
    updateAxis();
}

void PhysicsSegment::updateAxis()
{
    axis = geometry.isHorizontal() ? AXIS_HORIZONTAL : AXIS_VERTICAL;
    // The slope is cross over main: from (0,0) to (10,5) on the horizontal axis gives 5 / 10 =
    // 0.5.
    const float along = axisComponent(axis, geometry.delta);
    // A point has no slope; the tests never report a contact for it.
    slope = along != 0.f ? axisComponent(otherAxis(axis), geometry.delta) / along : 0.f;
}

float PhysicsSegment::heightAt(float t) const
{
    // With that slope, heightAt(4) = 0.5 * (4 - 0) + 0 = 2.
    return slope * (t - axisComponent(axis, geometry.a)) + axisComponent(otherAxis(axis), geometry.a);
}

sf::Vector2f PhysicsSegment::pushVector() const
{
    return axisVector(otherAxis(axis)) * penetration;
}

float PhysicsSegment::mainLow() const
{
    return std::fmin(axisComponent(axis, geometry.a), axisComponent(axis, geometry.b));
}

float PhysicsSegment::mainHigh() const
{
    return std::fmax(axisComponent(axis, geometry.a), axisComponent(axis, geometry.b));
}

// The penetration at one side of the box: t is that side on the main axis,
// low and high the box's near and far sides on the cross axis.
float PhysicsSegment::penetrationAt(bool useFar, float t, float low, float high) const
{
    // A side beyond the segment's span is measured at the segment's low end for the near side and
    // its high end for the far side.
    if (t < mainLow() || t > mainHigh()) {
        t = useFar ? mainHigh() : mainLow();
    }
    const float h = heightAt(t);
    if (h < low || h > high) {
        return 0.f;
    }
    // This returns the smaller overlap, signed. With low 10 and high 30, h 14 gives +4 and h 26
    // gives -4, so the push brings the nearer box side onto the line.
    return high - h > h - low ? h - low : h - high;
}

bool PhysicsSegment::testBody(const PhysicsBody& body, CollisionMask mask)
{
    penetration = 0.f;
    // These are reset first, so a rejected segment leaves zero results, and resolveBody skips zero
    // results.
    distance = 0.f;
    if (!maskHasKind(mask, kind)) {
        return false;
    }
    // Platforms are one-way and horizontal only, and they ignore a body that drops through or has
    // negative vertical velocity.
    if (kind == PHYS_PLATFORM && (axis == AXIS_VERTICAL || body.dropThrough || body.velocity.y < 0.f)) {
        return false;
    }
    sf::Vector2f face;
    if (!intersectRect(geometry, body.rect, nullptr, &face)) {
        return false;
    }

    const Axis cross = otherAxis(axis);
    const sf::Vector2f topLeft = rectTopLeft(body.rect);
    const sf::Vector2f boxSize = rectSize(body.rect);
    const float nearSide = axisComponent(axis, topLeft);
    const float farSide = axisSum(axis, topLeft, boxSize);
    // This is the overlap on the main axis: a box from 0 to 20 against a segment from 5 to 40
    // gives 20 - 5 = 15. Zero means the two only touch at an end.
    distance = std::fmin(farSide, mainHigh()) - std::fmax(nearSide, mainLow());
    if (distance == 0.f) {
        return false;
    }

    const float low = axisComponent(cross, topLeft);
    const float high = axisSum(cross, topLeft, boxSize);
    const float p1 = penetrationAt(false, nearSide, low, high);
    const float p2 = penetrationAt(true, farSide, low, high);
    // The side with the larger magnitude wins; on a tie the far side's value is kept.
    penetration = std::fabs(p1) > std::fabs(p2) ? p1 : p2;
    // Never push the body out through the face it entered by.
    if (sign(penetration) == sign(axisComponent(cross, face))) {
        penetration = -penetration;
    }
    // A platform keeps only pushes from 0 down to -platformCatch: -1.5 is caught, while -3 and +1
    // are dropped.
    if (kind == PHYS_PLATFORM && (penetration < -platformCatch || penetration > 0.f)) {
        penetration = 0.f;
        return false;
    }
    return true;
}

bool PhysicsSegment::resolveBody(PhysicsBody& body)
{
    if (isZero(penetration) || isZero(distance) || distance < 0.f) {
        return false;
    }
    // A body rising against its gravity is never pushed further up by a floor.
    if (axis == AXIS_HORIZONTAL && penetration * body.gravity < 0.f && body.velocity.y * body.gravity < 0.f) {
        return false;
    }
    // A death segment moves nothing; the true result only reports the contact.
    if (kind == PHYS_DEATH) {
        return true;
    }

    const sf::Vector2f push = pushVector();
    body.position += push;
    body.updateRect();

    // A purely horizontal push is a wall, so it stops walking and horizontal speed.
    if (sign(push.y) == 0) {
        body.walking = false;
        body.velocity.x = 0.f;
        return true;
    }
    // Pushed against the way it accelerates: it lands.
    if (sign(push.y) == -sign(body.acceleration.y)) {
        if (kind == PHYS_BOUNCE) {
            body.velocity.y = -body.velocity.y;
            body.bounced = true;
            if (std::fabs(body.velocity.y) < minBounceSpeed) {
                // A downward speed of 50 becomes -50 and is raised to -200 here.
                body.velocity.y = minBounceSpeed * static_cast<float>(sign(body.velocity.y));
            }
            return true;
        }
        body.onGround = true;
        // A flat floor's normal has x 0, which gives slope 0.
        body.slope = std::fabs(geometry.normal.x);
        if (owner != nullptr) {
            owner->onLanded(body);
        }
    }
    // Vertical speed is cleared only when the push opposes it, so a body already moving away keeps
    // its speed.
    if (sign(push.y) == -sign(body.velocity.y)) {
        body.velocity.y = 0.f;
    }
    return true;
}

bool PhysicsSegment::testRay(const Segment& ray, CollisionMask mask)
{
    penetration = 0.f;
    distance = 0.f;
    if (!maskHasKind(mask, kind)) {
        return false;
    }
    sf::Vector2f hit;
    if (!intersectSegments(ray, geometry, &hit, nullptr)) {
        return false;
    }
    distance = length(ray.b - hit);
    // For a ray of length 10 hit 3 from its end, distance is 3 and penetration is 7, the distance
    // from the start to the hit.
    penetration = ray.length - distance;
    return true;
}

bool PhysicsSegment::resolveRay(Segment& ray)
{
    if (!clipRay(ray)) {
        return false;
    }
    if (owner != nullptr) {
        owner->onHit();
    }
    return true;
}

bool PhysicsSegment::clipRay(Segment& ray) const
{
    // A hit exactly at either end of the ray does not count.
    if (isZero(penetration) || isZero(distance)) {
        return false;
    }
    // Pulling the end back by distance along the ray's direction puts it on the hit point.
    ray.b -= setLength(ray.delta, distance);
    return true;
}

} // namespace zev
