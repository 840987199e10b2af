/*
 * Keeps a segment from a to b with a cached delta, length, unit normal, bounding corner and
 * extent, all recomputed by update(), so any change to a or b needs an update() after it, as the
 * two-point constructor and fromRectSide do.
 */
#include "core/util/Segment.h"

#include <cmath>

namespace zev {

Segment::Segment()
    : length(0.f)
{
}

Segment::Segment(const sf::Vector2f& a, const sf::Vector2f& b)
    : a(a)
    , b(b)
    , length(0.f)
{
    update();
}

void Segment::fromRectSide(Direction direction, const sf::FloatRect& rect)
{
    switch (direction) {
    case DIRECTION_DOWN:
        a = rectBottomLeft(rect);
        b = rectBottomRight(rect);
        break;
    case DIRECTION_LEFT:
        a = rectTopLeft(rect);
        b = rectBottomLeft(rect);
        break;
    case DIRECTION_RIGHT:
        a = rectTopRight(rect);
        b = rectBottomRight(rect);
        break;
    case DIRECTION_UP:
        a = rectTopLeft(rect);
        b = rectTopRight(rect);
        break;
    default:
        a = sf::Vector2f(0.f, 0.f);
        b = sf::Vector2f(0.f, 0.f);
        break;
    }
    update();
}

void Segment::update()
{
    delta = b - a;
    length = zev::length(delta);
    // A point has no direction; a zero normal keeps NaN out of the physics.
    normal = length > 0.f ? perpendicular(delta) / length : sf::Vector2f(0.f, 0.f);
    min = sf::Vector2f(std::fmin(a.x, b.x), std::fmin(a.y, b.y));
    extent = sf::Vector2f(std::fabs(delta.x), std::fabs(delta.y));
}

bool Segment::isHorizontal() const
{
    // Equal components, as in a 45-degree segment, count as horizontal, and so does a zero-length
    // one.
    return std::fabs(delta.x) >= std::fabs(delta.y);
}

} // namespace zev
