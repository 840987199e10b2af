/*
 * Covers the geometry helpers and the PhysicsSegment contact steps. Segments are checked against
 * rectangles and other segments, rectangles against rectangles and circles, and values against
 * ranges. testBody or testRay decides whether there is contact and records penetration and
 * distance on the segment. resolveBody or resolveRay then acts on that record. It pushes the body
 * out, zeroes or reverses its velocity and sets onGround, or cuts the ray short at its hit. Most
 * cases are in tables, with each case labelled in the failure message.
 */
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsBody.h"
#include "world/physics/PhysicsSegment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zev {
namespace {

// Every segment here gets the same zero vector as its last argument, so the cases differ only in
// kind and end points.
PhysicsSegment level(PhysicsKindValue kind, sf::Vector2f a, sf::Vector2f b)
{
    return PhysicsSegment(kind, a, b, sf::Vector2f(0.f, 0.f));
}

// The body's position is its rectangle's centre, so {50, 90, 16, 16} sits at (58, 98). onGround
// starts false, so a true result can only come from resolveBody.
PhysicsBody boxAt(sf::FloatRect rect, sf::Vector2f velocity, float gravity)
{
    PhysicsBody body;
    body.setRect(rect);
    body.velocity = velocity;
    body.acceleration.y = gravity;
    body.onGround = false;
    return body;
}

TEST(IntersectionTest, SegmentAgainstRectangle)
{
    struct Case {
        const char* what;
        Segment segment;
        sf::FloatRect rect;
        bool hits;
        sf::Vector2f hit;
        sf::Vector2f normal;
    };
    // The box spans 10 to 20 on both axes.
    const sf::FloatRect box(10.f, 10.f, 10.f, 10.f);
    // A segment that starts inside or on the box hits at its start with a zero normal. Otherwise
    // the normal faces the side struck. The diagonal from (12, 0) to (16, 20) reaches y 10 halfway
    // along, at x 14, and so meets the top face with normal (0, -1).
    const Case cases[] = {
        {"start inside",          Segment({15.f, 15.f}, {40.f, 15.f}),  box, true,  {15.f, 15.f}, {0.f, 0.f} },
        {"start on the edge",     Segment({10.f, 15.f}, {0.f, 15.f}),   box, true,  {10.f, 15.f}, {0.f, 0.f} },
        {"from the left",         Segment({0.f, 15.f},  {30.f, 15.f}),  box, true,  {10.f, 15.f}, {-1.f, 0.f}},
        {"from below",            Segment({15.f, 30.f}, {15.f, 0.f}),   box, true,  {15.f, 20.f}, {0.f, 1.f} },
        {"too short",             Segment({0.f, 15.f},  {9.f, 15.f}),   box, false, {},           {}         },
        {"pointing away",         Segment({0.f, 15.f},  {-10.f, 15.f}), box, false, {},           {}         },
        {"passing above",         Segment({0.f, 0.f},   {30.f, 5.f}),   box, false, {},           {}         },
        {"ending on the face",    Segment({0.f, 15.f},  {10.f, 15.f}),  box, true,  {10.f, 15.f}, {-1.f, 0.f}},
        {"zero length outside",   Segment({0.f, 0.f},   {0.f, 0.f}),    box, false, {},           {}         },
        {"diagonal into the top", Segment({12.f, 0.f},  {16.f, 20.f}),  box, true,  {14.f, 10.f}, {0.f, -1.f}},
    };
    for (const Case& c : cases) {
        // The -99 values show whether a miss leaves the outputs untouched.
        sf::Vector2f hit(-99.f, -99.f);
        sf::Vector2f normal(-99.f, -99.f);
        EXPECT_EQ(c.hits, intersectRect(c.segment, c.rect, &hit, &normal)) << c.what;
        if (c.hits) {
            EXPECT_EQ(c.hit, hit) << c.what;
            EXPECT_EQ(c.normal, normal) << c.what;
        } else {
            EXPECT_EQ(sf::Vector2f(-99.f, -99.f), hit) << c.what << ": outputs are written only on success";
        }
    }
}

TEST(IntersectionTest, SegmentsRectanglesCirclesAndRanges)
{
    sf::Vector2f hit;
    sf::Vector2f normal;
    // A ray moving right crosses a wall drawn downwards (normal (1, 0)): the
    // normal is turned to point the way the ray travels.
    ASSERT_TRUE(intersectSegments(Segment({0.f, 5.f}, {10.f, 5.f}), Segment({5.f, 0.f}, {5.f, 10.f}), &hit, &normal));
    EXPECT_EQ(sf::Vector2f(5.f, 5.f), hit);
    EXPECT_EQ(sf::Vector2f(1.f, 0.f), normal);
    // A ray that ends exactly on the wall still hits it. One that stops at x 4 does not, and
    // neither do parallel segments or a zero-length wall lying on the ray.
    EXPECT_TRUE(intersectSegments(Segment({0.f, 5.f}, {5.f, 5.f}), Segment({5.f, 0.f}, {5.f, 10.f})));
    EXPECT_FALSE(intersectSegments(Segment({0.f, 5.f}, {4.f, 5.f}), Segment({5.f, 0.f}, {5.f, 10.f})));
    EXPECT_FALSE(intersectSegments(Segment({0.f, 0.f}, {10.f, 0.f}), Segment({0.f, 1.f}, {10.f, 1.f})));
    EXPECT_FALSE(intersectSegments(Segment({0.f, 5.f}, {10.f, 5.f}), Segment({5.f, 5.f}, {5.f, 5.f})));

    sf::Vector2f centre;
    sf::Vector2f direction;
    // Ranges are half-open, so boxes that only touch do not overlap. Boxes at 0 to 10 and 8 to 18
    // overlap from 8 to 10, and the centre reported is (9, 5).
    EXPECT_FALSE(intersectRects({0.f, 0.f, 10.f, 10.f}, {10.f, 0.f, 10.f, 10.f})) << "sharing an edge is no overlap";
    ASSERT_TRUE(intersectRects({0.f, 0.f, 10.f, 10.f}, {8.f, 0.f, 10.f, 10.f}, &centre, &direction));
    EXPECT_EQ(sf::Vector2f(9.f, 5.f), centre);
    EXPECT_EQ(sf::Vector2f(-1.f, 0.f), direction);

    // A circle at (13, 5) with radius 3 just reaches the right edge at x 10. The corner (10, 10)
    // is about 4.24 from (13, 13), beyond radius 4, so the second circle misses.
    EXPECT_TRUE(intersectCircleRect({0.f, 0.f, 10.f, 10.f}, {13.f, 5.f}, 3.f, &centre, &direction));
    EXPECT_EQ(sf::Vector2f(5.f, 5.f), centre);
    EXPECT_EQ(sf::Vector2f(-1.f, 0.f), direction);
    EXPECT_FALSE(intersectCircleRect({0.f, 0.f, 10.f, 10.f}, {13.f, 13.f}, 4.f));

    // classifyInRange returns -1 below the range, 0 inside it (both ends included) and 1 above.
    EXPECT_EQ(-1, classifyInRange(-0.1f, 0.f, 1.f));
    EXPECT_EQ(0, classifyInRange(0.f, 0.f, 1.f));
    EXPECT_EQ(0, classifyInRange(1.f, 0.f, 1.f));
    EXPECT_EQ(1, classifyInRange(1.1f, 0.f, 1.f));
    // isInRange takes its bounds in either order, and both ends count.
    EXPECT_TRUE(isInRange(5.f, 10.f, 0.f));
    EXPECT_TRUE(isInRange(10.f, 10.f, 0.f));
    EXPECT_FALSE(isInRange(11.f, 0.f, 10.f));
}

TEST(PhysicsSegmentTest, BodiesArePushedOutAndLand)
{
    struct Case {
        const char* what;
        PhysicsSegment segment;
        sf::FloatRect rect;
        sf::Vector2f velocity;
        float gravity;
        CollisionMask mask;
        bool contact;
        sf::Vector2f position;
        sf::Vector2f velocityAfter;
        bool onGround;
    };
    // Each surface lies at y 100, or x 100 for the wall. The slope falls from (0, 100) to (100,
    // 50).
    const PhysicsSegment floor = level(PHYS_SOLID, {0.f, 100.f}, {200.f, 100.f});
    const PhysicsSegment platform = level(PHYS_PLATFORM, {0.f, 100.f}, {200.f, 100.f});
    const PhysicsSegment wall = level(PHYS_SOLID, {100.f, 0.f}, {100.f, 200.f});
    const PhysicsSegment slope = level(PHYS_SOLID, {0.f, 100.f}, {100.f, 50.f});
    const PhysicsSegment death = level(PHYS_DEATH, {0.f, 100.f}, {200.f, 100.f});
    const PhysicsSegment bounce = level(PHYS_BOUNCE, {0.f, 100.f}, {200.f, 100.f});
    const PhysicsSegment point = level(PHYS_SOLID, {58.f, 100.f}, {58.f, 100.f});
    // Worked floor case: the box spans y 90 to 106, 6 below the floor. It is lifted until its
    // bottom is at 100, centre 92, stopped and landed. A platform catches the box sunk 2 but not
    // the one sunk 6, nor one moving up. The slope's height at the box's right edge, x 56, is 72,
    // which puts the centre at 64. Death reports contact without pushing. Bounce lifts the box
    // like a floor but sets an upward speed instead of landing.
    const Case cases[] = {
        {"falling onto a floor",
         floor,              {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f,                                       playerMask,
         true,  {58.f, 92.f},
         {0.f, 0.f},
         true                      },
        {"platform, moving up",
         platform,           {50.f, 99.f, 16.f, 16.f},
         {0.f, -50.f},
         500.f,                                       playerMask,
         false, {58.f, 107.f},
         {0.f, -50.f},
         false                     },
        {"platform, sunk 6",
         platform,           {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f,                                       playerMask,
         false, {58.f, 98.f},
         {0.f, 50.f},
         false                     },
        {"platform, sunk 2",
         platform,           {50.f, 86.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f,                                       playerMask,
         true,  {58.f, 92.f},
         {0.f, 0.f},
         true                      },
        {"wall in the middle of the box",
         wall,               {92.f, 50.f, 16.f, 16.f},
         {80.f, 0.f},
         500.f,                                       playerMask,
         true,  {92.f, 58.f},
         {0.f, 0.f},
         false                     },
        {"wall near the box's left",
         wall,               {98.f, 50.f, 16.f, 16.f},
         {-80.f, 0.f},
         500.f,                                       playerMask,
         true,  {108.f, 58.f},
         {0.f, 0.f},
         false                     },
        {"slope",
         slope,              {40.f, 64.f, 16.f, 16.f},
         {0.f, 10.f},
         500.f,                                       playerMask,
         true,  {48.f, 64.f},
         {0.f, 0.f},
         true                      },
        {"death: reported, not pushed",
         death,              {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f,                                       playerMask,
         true,  {58.f, 98.f},
         {0.f, 50.f},
         false                     },
        {"death, enemy mask",
         death,              {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f,                                       enemyMask,
         false, {58.f, 98.f},
         {0.f, 50.f},
         false                     },
        {"barrier, shot mask",
         level(PHYS_BARRIER, {0.f, 100.f},             {200.f, 100.f}),
         {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f, shotMask,
         false,        {58.f, 98.f},
         {0.f, 50.f},
         false},
        {"bounce at 50",
         bounce,            {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f, playerMask,
         true, {58.f, 92.f},
         {0.f, -200.f},
         false        },
        {"bounce at 500",
         bounce,            {50.f, 90.f, 16.f, 16.f},
         {0.f, 500.f},
         500.f, playerMask,
         true, {58.f, 92.f},
         {0.f, -500.f},
         false        },
        {"bounce at rest",
         bounce,            {50.f, 90.f, 16.f, 16.f},
         {0.f, 0.f},
         500.f, playerMask,
         true, {58.f, 92.f},
         {0.f, 0.f},
         false        },
        {"zero-length segment",
         point,            {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         500.f,  playerMask,
         false, {58.f, 98.f},
         {0.f, 50.f},
         false       },
        {"no gravity never lands",
         floor,            {50.f, 90.f, 16.f, 16.f},
         {0.f, 50.f},
         0.f,  playerMask,
         true,   {58.f, 92.f},
         {0.f, 0.f},
         false      },
        {"rising through a floor",
         floor,            {50.f, 90.f, 16.f, 16.f},
         {0.f, -50.f},
         500.f,  playerMask,
         false, {58.f, 98.f},
         {0.f, -50.f},
         false       },
    };
    // Each case is copied, so every run has its own segment for testBody to record penetration and
    // distance in.
    for (Case c : cases) {
        PhysicsBody body = boxAt(c.rect, c.velocity, c.gravity);
        // The && skips resolveBody when testBody finds nothing. In the no-contact cases, the body
        // must then come out exactly as it went in.
        const bool touched = c.segment.testBody(body, c.mask) && c.segment.resolveBody(body);
        EXPECT_EQ(c.contact, touched) << c.what;
        EXPECT_EQ(c.position, body.position) << c.what;
        EXPECT_EQ(c.velocityAfter, body.velocity) << c.what;
        EXPECT_EQ(c.onGround, body.onGround) << c.what;
    }
}

TEST(PhysicsSegmentTest, PenetrationSlopeAndLandingDetails)
{
    PhysicsSegment floor = level(PHYS_SOLID, {0.f, 100.f}, {200.f, 100.f});
    PhysicsBody falling = boxAt({50.f, 90.f, 16.f, 16.f}, {0.f, 50.f}, 500.f);
    ASSERT_TRUE(floor.testBody(falling, playerMask));
    // Penetration is negative here: the box's bottom at 106 is 6 past the floor.
    EXPECT_EQ(-6.f, floor.penetration);
    EXPECT_EQ(16.f, floor.distance);

    PhysicsSegment slope = level(PHYS_SOLID, {0.f, 100.f}, {100.f, 50.f});
    EXPECT_EQ(AXIS_HORIZONTAL, slope.axis);
    EXPECT_EQ(-0.5f, slope.slope);
    EXPECT_EQ(80.f, slope.heightAt(40.f));
    EXPECT_EQ(72.f, slope.heightAt(56.f));
    PhysicsBody onSlope = boxAt({40.f, 64.f, 16.f, 16.f}, {0.f, 10.f}, 500.f);
    ASSERT_TRUE(slope.testBody(onSlope, playerMask));
    // The box's bottom at 80 is 8 below the slope's 72 at its right edge.
    EXPECT_EQ(-8.f, slope.penetration);
    ASSERT_TRUE(slope.resolveBody(onSlope));
    EXPECT_NEAR(0.447f, onSlope.slope, 0.001f);

    PhysicsSegment wall = level(PHYS_SOLID, {100.f, 0.f}, {100.f, 200.f});
    PhysicsBody walker = boxAt({92.f, 50.f, 16.f, 16.f}, {80.f, 0.f}, 500.f);
    walker.walking = true;
    ASSERT_TRUE(wall.testBody(walker, playerMask));
    // The box's centre at x 100 is on the wall, with 8 of its width to either side.
    EXPECT_EQ(-8.f, wall.penetration);
    ASSERT_TRUE(wall.resolveBody(walker));
    EXPECT_FALSE(walker.walking) << "a sideways push stops the walk";

    // Reversed gravity: a body rising (velocity.y < 0) is never caught by a platform.
    PhysicsSegment platform = level(PHYS_PLATFORM, {0.f, 100.f}, {200.f, 100.f});
    PhysicsBody upwards = boxAt({50.f, 99.f, 16.f, 16.f}, {0.f, -50.f}, -500.f);
    upwards.gravity = -1;
    EXPECT_FALSE(platform.testBody(upwards, playerMask));
    PhysicsBody dropping = boxAt({50.f, 86.f, 16.f, 16.f}, {0.f, 50.f}, 500.f);
    // With dropThrough set, even the box sunk 2, which a platform catches in the table above, is
    // ignored.
    dropping.dropThrough = true;
    EXPECT_FALSE(platform.testBody(dropping, playerMask)) << "drop-through ignores platforms";
}

TEST(PhysicsSegmentTest, RaysStopAtTheirHit)
{
    // The ray runs 40 pixels and meets the wall after 20, and distance and penetration both hold
    // that 20.
    PhysicsSegment wall = level(PHYS_SOLID, {100.f, 0.f}, {100.f, 200.f});
    Segment ray({80.f, 50.f}, {120.f, 50.f});
    ASSERT_TRUE(wall.testRay(ray, shotMask));
    EXPECT_EQ(20.f, wall.distance);
    EXPECT_EQ(20.f, wall.penetration);
    // resolveRay moves the ray's end back to the hit, so later tests see the shorter ray.
    ASSERT_TRUE(wall.resolveRay(ray));
    EXPECT_EQ(sf::Vector2f(100.f, 50.f), ray.b);

    Segment endingOnIt({80.f, 50.f}, {100.f, 50.f});
    // The result of testRay is ignored, and it is resolveRay that rejects a hit at the ray's very
    // end.
    wall.testRay(endingOnIt, shotMask);
    EXPECT_FALSE(wall.resolveRay(endingOnIt)) << "a hit at the ray's end does not count";

    PhysicsSegment platform = level(PHYS_PLATFORM, {100.f, 0.f}, {100.f, 200.f});
    Segment through({80.f, 50.f}, {120.f, 50.f});
    // Rays pass through platforms, and through zero-length segments too.
    EXPECT_FALSE(platform.testRay(through, shotMask));

    PhysicsSegment point = level(PHYS_SOLID, {100.f, 50.f}, {100.f, 50.f});
    EXPECT_FALSE(point.testRay(through, shotMask));
}

} // namespace
} // namespace zev
