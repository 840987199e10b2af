/*
 * Table-driven tests for the Geometry helpers and for Segment, which caches values derived from
 * its two end points. expectVector compares both components to within 1e-5. Segment's delta,
 * normal, min, extent and length come from a and b at construction or in fromRectSide, and they
 * follow moved points again only when update runs.
 */
#include "core/util/Geometry.h"

#include "core/util/Segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zev;

namespace {

void expectVector(const sf::Vector2f& actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-5f);
    EXPECT_NEAR(actual.y, y, 1e-5f);
}

} // namespace

TEST(Geometry, WrapValueRunsUntilInside)
{
    struct Case {
        int value, min, max, expected;
    };
    // The range is inclusive, so 0..4 holds five values. 12 wraps to 12 - 10 = 2, -7 to -7 + 10 =
    // 3, and 1 in 3..6 (four values) to 1 + 4 = 5. When max is below min, the result is min.
    const Case cases[] = {
        {-1,              0,               4,          4              },
        {5,               0,               4,          0              },
        {12,              0,               4,          2              },
        {-7,              0,               4,          3              },
        {3,               0,               4,          3              },
        {0,               0,               4,          0              },
        {4,               0,               4,          4              },
        {9,               5,               5,          5              },
        {1,               3,               6,          5              },
 // Far values in one step; an empty range gives its minimum instead of
  // looping for ever.
        {2147483647,      0,               4,          2              },
        {-2147483647 - 1, -2147483647 - 1, 2147483647, -2147483647 - 1},
        {7,               3,               2,          3              },
        {-5,              0,               -1,         0              },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapValue(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(Geometry, SignAndZero)
{
    EXPECT_EQ(sign(-3.5f), -1);
    EXPECT_EQ(sign(0.0001f), 1);
    EXPECT_EQ(sign(0.f), 0);
    EXPECT_EQ(sign(-0.f), 0);
    // NaN and both zeros give 0.
    EXPECT_EQ(sign(std::numeric_limits<float>::quiet_NaN()), 0);

    // The zero test is strict below 0.001 in size: 0.001 is not zero, 0.0009 is.
    EXPECT_FALSE(isZero(0.001f));
    EXPECT_FALSE(isZero(-0.001f));
    EXPECT_TRUE(isZero(-0.0009f));
    EXPECT_TRUE(isZero(-0.f));
}

TEST(Geometry, FadeInOutRampsPlateauAndRampsDown)
{
    struct Case {
        float t, expected;
    };
    // With an edge of 0.25, the value rises over [0, 0.25], holds 1 until 0.75, then falls to 0 at
    // 1. For example, 0.1 / 0.25 = 0.4 and (1 - 0.8) / 0.25 = 0.8. Outside [0, 1] it is 0.
    const Case cases[] = {
        {-0.1f, 0.f },
        {0.f,   0.f },
        {0.1f,  0.4f},
        {0.25f, 1.f },
        {0.5f,  1.f },
        {0.8f,  0.8f},
        {0.9f,  0.4f},
        {1.f,   0.f },
        {1.5f,  0.f },
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fadeInOut(c.t, 0.25f), c.expected, 1e-5f) << "t " << c.t;
    }
}

TEST(Geometry, LinearFalloff)
{
    EXPECT_FLOAT_EQ(linearFalloff(5.f, 0.f, 10.f), 0.5f);
    EXPECT_FLOAT_EQ(linearFalloff(-1.f, 0.f, 10.f), 1.f);
    EXPECT_FLOAT_EQ(linearFalloff(0.f, 0.f, 10.f), 1.f);
    EXPECT_FLOAT_EQ(linearFalloff(10.f, 0.f, 10.f), 0.f);
    EXPECT_FLOAT_EQ(linearFalloff(11.f, 0.f, 10.f), 0.f);
    // Linear between the bounds: (10 - 7) / (10 - 4) = 0.5. It is 1 at or below the first bound
    // and 0 at or past the second.
    EXPECT_FLOAT_EQ(linearFalloff(7.f, 4.f, 10.f), 0.5f);
}

TEST(Geometry, DirectionAndAxisNames)
{
    EXPECT_EQ(enumFromName("up", DirectionNames), static_cast<int>(DIRECTION_UP));
    EXPECT_EQ(enumFromName("right", DirectionNames), static_cast<int>(DIRECTION_RIGHT));
    // An unknown name gives the table's none value.
    EXPECT_EQ(enumFromName("sideways", DirectionNames), static_cast<int>(DIRECTION_NONE));
    EXPECT_STREQ(enumToName(static_cast<int>(DIRECTION_DOWN), DirectionNames), "down");
    EXPECT_EQ(enumFromName("horizontal", AxisNames), static_cast<int>(AXIS_HORIZONTAL));
    EXPECT_EQ(enumFromName("diagonal", AxisNames), static_cast<int>(AXIS_NONE));
}

TEST(Geometry, DirectionsAndAxes)
{
    struct Case {
        Direction direction, opposite;
        Axis axis;
        int x, y;
    };
    // An out-of-range value such as 9 behaves like DIRECTION_NONE.
    const Case cases[] = {
        {DIRECTION_DOWN,            DIRECTION_UP,    AXIS_VERTICAL,   0,  1 },
        {DIRECTION_LEFT,            DIRECTION_RIGHT, AXIS_HORIZONTAL, -1, 0 },
        {DIRECTION_RIGHT,           DIRECTION_LEFT,  AXIS_HORIZONTAL, 1,  0 },
        {DIRECTION_UP,              DIRECTION_DOWN,  AXIS_VERTICAL,   0,  -1},
        {DIRECTION_NONE,            DIRECTION_NONE,  AXIS_NONE,       0,  0 },
        {static_cast<Direction>(9), DIRECTION_NONE,  AXIS_NONE,       0,  0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(oppositeDirection(c.direction), c.opposite);
        EXPECT_EQ(directionAxis(c.direction), c.axis);
        EXPECT_EQ(directionVector2i(c.direction), sf::Vector2i(c.x, c.y));
        expectVector(directionVector(c.direction), static_cast<float>(c.x), static_cast<float>(c.y));
        // down and right grow the coordinate, so the sign is the vector's non-zero part
        EXPECT_EQ(directionSign(c.direction), c.x + c.y);
    }

    EXPECT_EQ(otherAxis(AXIS_VERTICAL), AXIS_HORIZONTAL);
    EXPECT_EQ(otherAxis(AXIS_HORIZONTAL), AXIS_VERTICAL);
    EXPECT_EQ(otherAxis(AXIS_NONE), AXIS_NONE);

    const sf::Vector2f position(10.f, 20.f);
    const sf::Vector2f size(3.f, 4.f);
    // Vertical adds the y parts, 20 + 4 = 24. Horizontal adds the x parts, 10 + 3 = 13. No axis
    // gives 0.
    EXPECT_FLOAT_EQ(axisSum(AXIS_VERTICAL, position, size), 24.f);
    EXPECT_FLOAT_EQ(axisSum(AXIS_HORIZONTAL, position, size), 13.f);
    EXPECT_FLOAT_EQ(axisSum(AXIS_NONE, position, size), 0.f);

    sf::Vector2f v(1.f, 2.f);
    setAxisComponent(AXIS_VERTICAL, v, 5.f);
    // No axis leaves the vector untouched.
    setAxisComponent(AXIS_NONE, v, 9.f);
    expectVector(v, 1.f, 5.f);
}

TEST(Geometry, Vectors)
{
    // v - 2(v·n)n with v·n = -1 gives (1,1) + (0,-2) = (1,-1).
    expectVector(reflect(sf::Vector2f(1.f, 1.f), sf::Vector2f(0.f, -1.f)), 1.f, -1.f);
    const float r = std::sqrt(0.5f);
    expectVector(reflect(sf::Vector2f(1.f, 0.f), sf::Vector2f(-r, r)), 0.f, 1.f);
    expectVector(bisector(sf::Vector2f(1.f, 0.f), sf::Vector2f(0.f, 2.f)), r, r);
    // The first vector flips when its dot product with the second is negative. A dot product of 0
    // leaves it unchanged.
    expectVector(faceTowards(sf::Vector2f(1.f, 0.f), sf::Vector2f(-1.f, 0.1f)), -1.f, 0.f);
    expectVector(faceTowards(sf::Vector2f(1.f, 0.f), sf::Vector2f(0.f, 1.f)), 1.f, 0.f);
    // (3,4) has length 5, so it is scaled by 2.
    expectVector(setLength(sf::Vector2f(3.f, 4.f), 10.f), 6.f, 8.f);
    // No direction, no NaN: zero, and so is a vector too short to square.
    for (const sf::Vector2f& none : {sf::Vector2f(0.f, 0.f), sf::Vector2f(-0.f, 0.f), sf::Vector2f(1e-30f, 0.f)}) {
        expectVector(normalize(none), 0.f, 0.f);
        expectVector(setLength(none, 10.f), 0.f, 0.f);
    }
    // (x, y) turns into (y, -x).
    expectVector(perpendicular(sf::Vector2f(10.f, 0.f)), 0.f, -10.f);
    EXPECT_NEAR(angle(vectorFromAngle(2.f)), 2.f, 1e-5f);
    EXPECT_EQ(mulComponents(sf::Vector2i(3, -2), sf::Vector2i(16, 16)), sf::Vector2i(48, -32));
    expectVector(mulComponentsToFloat(sf::Vector2i(3, 2), sf::Vector2i(16, 8)), 48.f, 16.f);
}

TEST(Geometry, Rectangles)
{
    const sf::FloatRect tile(16.f, 32.f, 16.f, 16.f);
    expectVector(rectStandPoint(tile, sf::Vector2f(10.f, 12.f)), 24.f, 42.f);
    expectVector(rectCenter(tile), 24.f, 40.f);
    expectVector(rectBottomRight(tile), 32.f, 48.f);
    // Down gives the bottom (32 + 16) and up the top. Left gives the left edge and right gives
    // left + width. No direction gives 0.
    EXPECT_FLOAT_EQ(rectSide(DIRECTION_DOWN, tile), 48.f);
    EXPECT_FLOAT_EQ(rectSide(DIRECTION_LEFT, tile), 16.f);
    EXPECT_FLOAT_EQ(rectSide(DIRECTION_RIGHT, tile), 32.f);
    EXPECT_FLOAT_EQ(rectSide(DIRECTION_UP, tile), 32.f);
    EXPECT_FLOAT_EQ(rectSide(DIRECTION_NONE, tile), 0.f);
}

TEST(Segment, DerivedFields)
{
    struct Case {
        sf::Vector2f a, b, delta, normal, min, extent;
        float length;
        bool horizontal;
    };
    // The normal is (dy, -dx) / length. For example, delta (-8,-6) gives (-6, 8) / 10. min and
    // extent are the box around the two points. A segment counts as horizontal when |dx| ≥ |dy|,
    // so the 45° case is horizontal.
    const Case cases[] = {
        {{0, 0},  {10, 0}, {10, 0},  {0, -1},                                     {0, 0},  {10, 0}, 10.f,            true },
        {{0, 10}, {0, 0},  {0, -10}, {-1, 0},                                     {0, 0},  {0, 10}, 10.f,            false},
        {{0, 0},  {0, 10}, {0, 10},  {1, 0},                                      {0, 0},  {0, 10}, 10.f,            false},
        {{10, 5}, {2, -1}, {-8, -6}, {-0.6f, 0.8f},                               {2, -1}, {8, 6},  10.f,            true },
        {{0, 0},  {5, 5},  {5, 5},   {std::sqrt(0.5f), -std::sqrt(0.5f)},         {0, 0},  {5, 5},  std::sqrt(50.f), true },
        {{0, 0},  {4, 5},  {4, 5},   {5 / std::sqrt(41.f), -4 / std::sqrt(41.f)}, {0, 0},  {4, 5},  std::sqrt(41.f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")");
        const Segment s(c.a, c.b);
        expectVector(s.delta, c.delta.x, c.delta.y);
        expectVector(s.normal, c.normal.x, c.normal.y);
        expectVector(s.min, c.min.x, c.min.y);
        expectVector(s.extent, c.extent.x, c.extent.y);
        EXPECT_NEAR(s.length, c.length, 1e-5f);
        EXPECT_EQ(s.isHorizontal(), c.horizontal);
    }
}

TEST(Segment, UpdateFollowsMovedPoints)
{
    Segment s(sf::Vector2f(0.f, 0.f), sf::Vector2f(10.f, 0.f));
    s.b = sf::Vector2f(0.f, 10.f);
    // The derived fields are cached, so after moving b only update brings them in line: delta
    // (0,10) gives normal (1,0).
    s.update();
    expectVector(s.normal, 1.f, 0.f);
    EXPECT_FALSE(s.isHorizontal());
}

TEST(Segment, RectSides)
{
    const sf::FloatRect box(16.f, 32.f, 16.f, 8.f);
    struct Case {
        Direction side;
        sf::Vector2f a, b, normal;
    };
    // The top and bottom sides both run left to right and share the normal (0,-1). The left and
    // right sides run top to bottom and share (1,0).
    const Case cases[] = {
        {DIRECTION_DOWN,  {16, 40}, {32, 40}, {0, -1}},
        {DIRECTION_UP,    {16, 32}, {32, 32}, {0, -1}},
        {DIRECTION_LEFT,  {16, 32}, {16, 40}, {1, 0} },
        {DIRECTION_RIGHT, {32, 32}, {32, 40}, {1, 0} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        Segment s;
        s.fromRectSide(c.side, box);
        expectVector(s.a, c.a.x, c.a.y);
        expectVector(s.b, c.b.x, c.b.y);
        expectVector(s.normal, c.normal.x, c.normal.y);
    }

    // No side: a point at the origin, and no NaN for the physics to pick up.
    Segment none(sf::Vector2f(5.f, 5.f), sf::Vector2f(6.f, 6.f));
    none.fromRectSide(DIRECTION_NONE, box);
    expectVector(none.a, 0.f, 0.f);
    expectVector(none.b, 0.f, 0.f);
    EXPECT_FLOAT_EQ(none.length, 0.f);
    expectVector(none.normal, 0.f, 0.f);
}
