#pragma once

#include "core/util/EnumEntry.h"
#include "core/util/Geometry.h"
#include "core/util/Segment.h"
#include "core/util/Utility.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>

namespace zev {

class MapObject;
class PhysicsBody;

// Read from a "phys" object's "type"; an unknown or missing type is solid.
enum PhysicsKindValue : int { PHYS_SOLID = 0, PHYS_PLATFORM = 1, PHYS_BARRIER = 2, PHYS_DEATH = 3, PHYS_BOUNCE = 4 };

extern const EnumEntry PhysicsKind[];

// Which kinds a mover meets: bit (1 << kind).
using CollisionMask = uint64_t;
constexpr CollisionMask playerMask = 0x1f;
// Enemies do not see death segments.
constexpr CollisionMask enemyMask = 0x17;
// Shots meet only solid and bounce segments.
constexpr CollisionMask shotMask = 0x11;
// The crawl ground probe: solid and platform.
constexpr CollisionMask probeMask = 0x03;
// What holds a body both ways: solid, barrier and bounce.
constexpr CollisionMask wallMask = 0x15;

// Inline, as the collision tests ask it of every candidate segment.
inline bool maskHasKind(CollisionMask mask, PhysicsKindValue kind)
{
    return hasFlag(mask, static_cast<int>(kind));
}

// One straight collision edge: level geometry, or an edge of a solid map
// object. The results of the last test live in the segment itself, so two
// queries must never be interleaved.
class PhysicsSegment {
public:
    // A landing on a bounce segment throws the body back up at least this fast.
    static constexpr float minBounceSpeed = 200.f;
    // A platform catches a body sunk at most this far into it.
    static constexpr float platformCatch = 2.f;

    // An edge of a map object, placed by the object every frame.
    explicit PhysicsSegment(MapObject* owner);
    // Level geometry from p to q, both shifted by the origin.
    PhysicsSegment(PhysicsKindValue kind, const sf::Vector2f& p, const sf::Vector2f& q, const sf::Vector2f& origin);

    void setGeometry(const sf::Vector2f& a, const sf::Vector2f& b);
    void updateAxis();
    // The cross-axis coordinate of the segment's line at main-axis coordinate t.
    float heightAt(float t) const;
    sf::Vector2f pushVector() const;

    bool testBody(const PhysicsBody& body, CollisionMask mask);
    bool resolveBody(PhysicsBody& body);
    bool testRay(const Segment& ray, CollisionMask mask);
    // The ray's end moves to the hit; its owner is told of it (a shot's hit).
    bool resolveRay(Segment& ray);
    // The same, telling nobody.
    bool clipRay(Segment& ray) const;

    MapObject* owner;
    PhysicsKindValue kind;
    Segment geometry;
    Axis axis;
    // For a body: how far to move it along the cross axis; for a ray: how far
    // along the ray the hit lies.
    float penetration;
    float slope;
    // For a body: the overlap along the main axis; for a ray: from the hit to its end.
    float distance;
    // The grid's query that listed this segment last, so a query lists it once.
    uint64_t stamp;

private:
    float penetrationAt(bool useFar, float t, float low, float high) const;
    float mainLow() const;
    float mainHigh() const;
};

} // namespace zev
