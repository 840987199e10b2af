/*
 * Implements direction, axis, scalar, vector, rectangle and tile helpers in screen coordinates,
 * where y grows downwards, so "down" is +y and "up" is -y throughout. The direction functions
 * agree with one another: directionSign gives the sign of the nonzero component of
 * directionVector2i, and directionAxis names the axis that component lies on. normalize returns
 * the zero vector for a zero-length input, and setLength, reflect and bisector inherit that
 * through it.
 */
#include "core/util/Geometry.h"

#include <cmath>

namespace zev {

// The null-named last row ends the table and carries DIRECTION_NONE, the value the header gives
// for unknown names.
const EnumEntry DirectionNames[] = {
    {static_cast<int>(DIRECTION_UP),    "up"   },
    {static_cast<int>(DIRECTION_DOWN),  "down" },
    {static_cast<int>(DIRECTION_LEFT),  "left" },
    {static_cast<int>(DIRECTION_RIGHT), "right"},
    {static_cast<int>(DIRECTION_NONE),  "none" },
    {static_cast<int>(DIRECTION_NONE),  nullptr},
};

const EnumEntry AxisNames[] = {
    {static_cast<int>(AXIS_VERTICAL),   "vertical"  },
    {static_cast<int>(AXIS_HORIZONTAL), "horizontal"},
    {static_cast<int>(AXIS_NONE),       "none"      },
    {static_cast<int>(AXIS_NONE),       nullptr     },
};

Direction oppositeDirection(Direction direction)
{
    switch (direction) {
    case DIRECTION_DOWN:
        return DIRECTION_UP;
    case DIRECTION_UP:
        return DIRECTION_DOWN;
    case DIRECTION_LEFT:
        return DIRECTION_RIGHT;
    case DIRECTION_RIGHT:
        return DIRECTION_LEFT;
    default:
        return DIRECTION_NONE;
    }
}

Axis directionAxis(Direction direction)
{
    switch (direction) {
    case DIRECTION_DOWN:
    case DIRECTION_UP:
        return AXIS_VERTICAL;
    case DIRECTION_LEFT:
    case DIRECTION_RIGHT:
        return AXIS_HORIZONTAL;
    default:
        return AXIS_NONE;
    }
}

sf::Vector2f directionVector(Direction direction)
{
    const sf::Vector2i v = directionVector2i(direction);
    return sf::Vector2f(static_cast<float>(v.x), static_cast<float>(v.y));
}

sf::Vector2i directionVector2i(Direction direction)
{
    // On screen down is (0, 1) and up is (0, -1); DIRECTION_NONE and any other value give (0, 0),
    // which directionVector turns into a zero float vector.
    switch (direction) {
    case DIRECTION_DOWN:
        return sf::Vector2i(0, 1);
    case DIRECTION_LEFT:
        return sf::Vector2i(-1, 0);
    case DIRECTION_RIGHT:
        return sf::Vector2i(1, 0);
    case DIRECTION_UP:
        return sf::Vector2i(0, -1);
    default:
        return sf::Vector2i(0, 0);
    }
}

int directionSign(Direction direction)
{
    switch (direction) {
    case DIRECTION_DOWN:
    case DIRECTION_RIGHT:
        return 1;
    case DIRECTION_LEFT:
    case DIRECTION_UP:
        return -1;
    default:
        return 0;
    }
}

Axis otherAxis(Axis axis)
{
    switch (axis) {
    case AXIS_VERTICAL:
        return AXIS_HORIZONTAL;
    case AXIS_HORIZONTAL:
        return AXIS_VERTICAL;
    default:
        return AXIS_NONE;
    }
}

sf::Vector2f axisVector(Axis axis)
{
    switch (axis) {
    case AXIS_VERTICAL:
        return sf::Vector2f(0.f, 1.f);
    case AXIS_HORIZONTAL:
        return sf::Vector2f(1.f, 0.f);
    default:
        return sf::Vector2f(0.f, 0.f);
    }
}

float axisComponent(Axis axis, const sf::Vector2f& v)
{
    switch (axis) {
    case AXIS_VERTICAL:
        return v.y;
    case AXIS_HORIZONTAL:
        return v.x;
    default:
        return 0.f;
    }
}

float axisSum(Axis axis, const sf::Vector2f& u, const sf::Vector2f& v)
{
    return axisComponent(axis, u) + axisComponent(axis, v);
}

void setAxisComponent(Axis axis, sf::Vector2f& v, float value)
{
    if (axis == AXIS_VERTICAL) {
        v.y = value;
    } else if (axis == AXIS_HORIZONTAL) {
        v.x = value;
    }
}

// The same result as adding or taking away whole cycles until the value is
// inside, in one step: a far value or an empty range (max below min, which
// would loop for ever) cannot stall a frame. An empty range gives min.
int wrapValue(int value, int min, int max)
{
    if (max < min) {
        return min;
    }
    // Computed in long long: with min INT_MIN and max INT_MAX the cycle is 2^32, which does not
    // fit in int.
    const long long cycle = static_cast<long long>(max) - min + 1;
    long long offset = (static_cast<long long>(value) - min) % cycle;
    // The C++ remainder keeps the sign of its left side, so a value below min leaves a negative
    // offset: value -3 in [0, 9] gives -3 % 10 = -3, then 7; value 12 gives 2.
    if (offset < 0) {
        offset += cycle;
    }
    return static_cast<int>(min + offset);
}

int sign(float x)
{
    if (x < 0.f) {
        return -1;
    }
    if (x > 0.f) {
        return 1;
    }
    return 0;
}

float fadeInOut(float t, float edge)
{
    // Example with edge 0.25: t 0.1 gives 0.4, t 0.5 gives 1, t 0.9 gives 0.4; anything outside
    // [0, 1) gives 0. An edge of 0 never divides, since both ramps are then skipped for t at or
    // above 0.
    if (t < 0.f) {
        return 0.f;
    }
    if (t < edge) {
        return t / edge;
    }
    if (t < 1.f - edge) {
        return 1.f;
    }
    if (t < 1.f) {
        return (1.f - t) / edge;
    }
    return 0.f;
}

float linearFalloff(float t, float from, float to)
{
    // Example with from 2 and to 6: t 3 gives (6 - 3) / 4 = 0.75; t equal to from gives 1 and t
    // equal to to gives 0.
    if (t < from) {
        return 1.f;
    }
    if (t > to) {
        return 0.f;
    }
    return (to - t) / (to - from);
}

float linear(float x, float k, float b)
{
    return k * x + b;
}

float sqr(float x)
{
    return x * x;
}

float dot(const sf::Vector2f& u, const sf::Vector2f& v)
{
    return u.x * v.x + u.y * v.y;
}

float length(const sf::Vector2f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float angle(const sf::Vector2f& v)
{
    return std::atan2(v.y, v.x);
}

sf::Vector2f vectorFromAngle(float a)
{
    return sf::Vector2f(std::cos(a), std::sin(a));
}

sf::Vector2f perpendicular(const sf::Vector2f& v)
{
    // Rotates a quarter turn: (1, 0) gives (0, -1), which points up on screen.
    return sf::Vector2f(v.y, -v.x);
}

sf::Vector2f faceTowards(const sf::Vector2f& v, const sf::Vector2f& reference)
{
    // A reference at right angles (dot 0) keeps v as it is.
    return dot(v, reference) >= 0.f ? v : -v;
}

sf::Vector2f normalize(const sf::Vector2f& v)
{
    const float l = length(v);
    return l > 0.f ? v / l : sf::Vector2f(0.f, 0.f);
}

sf::Vector2f setLength(const sf::Vector2f& v, float l)
{
    return normalize(v) * l;
}

sf::Vector2f reflect(const sf::Vector2f& v, const sf::Vector2f& n)
{
    // Example with v (1, 1) and unit normal (0, -1): the dot is -1, so v - (0, -1) * -2 = (1, -1),
    // the y part flipped.
    return v - normalize(n) * (2.f * dot(v, n));
}

sf::Vector2f bisector(const sf::Vector2f& u, const sf::Vector2f& v)
{
    // Both inputs are normalized first so a longer vector does not pull the result towards itself;
    // opposite vectors sum to zero and give the zero vector.
    return normalize(normalize(u) + normalize(v));
}

sf::Vector2f mulComponents(const sf::Vector2f& u, const sf::Vector2f& v)
{
    return sf::Vector2f(u.x * v.x, u.y * v.y);
}

sf::Vector2i mulComponents(const sf::Vector2i& u, const sf::Vector2i& v)
{
    return sf::Vector2i(u.x * v.x, u.y * v.y);
}

sf::Vector2f mulComponentsToFloat(const sf::Vector2i& u, const sf::Vector2i& v)
{
    const sf::Vector2i product = mulComponents(u, v);
    return sf::Vector2f(static_cast<float>(product.x), static_cast<float>(product.y));
}

sf::Vector2f rectSize(const sf::FloatRect& rect)
{
    return sf::Vector2f(rect.width, rect.height);
}

sf::Vector2f rectCenter(const sf::FloatRect& rect)
{
    return sf::Vector2f(rect.left + rect.width / 2.f, rect.top + rect.height / 2.f);
}

sf::Vector2f rectTopLeft(const sf::FloatRect& rect)
{
    return sf::Vector2f(rect.left, rect.top);
}

sf::Vector2f rectTopRight(const sf::FloatRect& rect)
{
    return sf::Vector2f(rect.left + rect.width, rect.top);
}

sf::Vector2f rectBottomLeft(const sf::FloatRect& rect)
{
    return sf::Vector2f(rect.left, rect.top + rect.height);
}

sf::Vector2f rectBottomRight(const sf::FloatRect& rect)
{
    return sf::Vector2f(rect.left + rect.width, rect.top + rect.height);
}

float rectSide(Direction direction, const sf::FloatRect& rect)
{
    switch (direction) {
    case DIRECTION_DOWN:
        return rect.top + rect.height;
    case DIRECTION_LEFT:
        return rect.left;
    case DIRECTION_RIGHT:
        return rect.left + rect.width;
    case DIRECTION_UP:
        return rect.top;
    default:
        return 0.f;
    }
}

sf::Vector2f rectStandPoint(const sf::FloatRect& rect, const sf::Vector2f& size)
{
    // Example: a rectangle with top 0 and height 32 and a box 16 high gives y = 32 - 8 = 24, the
    // box's centre with its base on the rectangle's bottom.
    return sf::Vector2f(rect.left + rect.width / 2.f, rect.top + rect.height - size.y / 2.f);
}

sf::Vector2f tileTopLeft(int column, int row, int size)
{
    return sf::Vector2f(static_cast<float>(column * size), static_cast<float>(row * size));
}

sf::Vector2f tileCentre(int column, int row, int size)
{
    // size / 2 is integer division, so an odd size rounds the centre down: column 2 with size 15
    // gives x = 30 + 7 = 37.
    return sf::Vector2f(static_cast<float>(column * size + size / 2), static_cast<float>(row * size + size / 2));
}

sf::Vector2f tileBottomCentre(int column, int row, int size)
{
    return sf::Vector2f(static_cast<float>(column * size + size / 2), static_cast<float>(row * size + size));
}

} // namespace zev
