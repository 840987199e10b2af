/*
 * Geometric tests for the collision code: segment against rectangle, segment against segment,
 * rectangle against rectangle and circle against rectangle. Each returns whether the shapes meet
 * and writes its optional outputs only then. PhysicsGrid uses intersectRect to file segments into
 * cells.
 */
#include "world/physics/Intersection.h"

#include "core/util/Geometry.h"
#include "core/util/Utility.h"

#include <cmath>

namespace zev {

bool intersectRect(const Segment& segment, const sf::FloatRect& rect, sf::Vector2f* hit, sf::Vector2f* normal)
{
    const float left = rect.left;
    const float top = rect.top;
    const float right = rect.left + rect.width;
    const float bottom = rect.top + rect.height;
    const sf::Vector2f& a = segment.a;
    const sf::Vector2f& delta = segment.delta;

    // Each axis's classification picks the one face that can be entered first; on an axis where a
    // lies within the range there is no face to cross.
    const int cx = classifyInRange(a.x, left, right);
    const int cy = classifyInRange(a.y, top, bottom);
    const float px = cx == 1 ? right : left;
    const float py = cy == 1 ? bottom : top;

    if (cx == 0 && cy == 0) {
        if (hit != nullptr) {
            *hit = a;
        }
        if (normal != nullptr) {
            *normal = sf::Vector2f(0.f, 0.f);
        }
        return true;
    }

    // -1 means no candidate face on that axis; with both left at -1 the else branch sees tx < 0
    // and returns false.
    float tx = -1.f;
    float ty = -1.f;
    if (cx != 0 && delta.x != 0.f) {
        tx = (px - a.x) / delta.x;
    }
    if (cy != 0 && delta.y != 0.f) {
        ty = (py - a.y) / delta.y;
    }

    sf::Vector2f point;
    sf::Vector2f face;
    // The later entry time is the real entry into the box. E.g. a=(0,5), delta=(10,0), rect x
    // 2..4, y 0..10: cy is 0 so ty=-1, tx=0.2, giving point (2,5) on the left face with normal
    // (-1,0).
    if (ty > tx) {
        if (ty < 0.f) {
            return false;
        }
        point = sf::Vector2f(a.x + delta.x * ty, py);
        face = sf::Vector2f(0.f, static_cast<float>(cy));
        if (point.x < left || point.x > right) {
            return false;
        }
    } else {
        if (tx < 0.f) {
            return false;
        }
        point = sf::Vector2f(px, a.y + delta.y * tx);
        face = sf::Vector2f(static_cast<float>(cx), 0.f);
        if (point.y < top || point.y > bottom) {
            return false;
        }
    }

    // tx and ty have no upper bound, so the hit must also lie within the segment's length of a.
    if (length(point - a) > segment.length) {
        return false;
    }
    if (hit != nullptr) {
        *hit = point;
    }
    if (normal != nullptr) {
        *normal = face;
    }
    return true;
}

bool intersectSegments(const Segment& s, const Segment& r, sf::Vector2f* hit, sf::Vector2f* normal)
{
    // d is the 2D cross product of the two directions; zero means parallel or collinear segments,
    // reported as not crossing.
    const float d = s.delta.x * r.delta.y - s.delta.y * r.delta.x;
    if (d == 0.f) {
        return false;
    }
    const sf::Vector2f offset = s.a - r.a;
    const float t = (r.delta.x * offset.y - r.delta.y * offset.x) / d;
    const float u = (s.delta.x * offset.y - s.delta.y * offset.x) / d;
    // t and u are the positions along s and r; both must lie in [0, 1] for the crossing to fall on
    // both segments.
    if (t < 0.f || t > 1.f || u < 0.f || u > 1.f) {
        return false;
    }
    const sf::Vector2f point = s.a + s.delta * t;
    if (hit != nullptr) {
        *hit = point;
    }
    if (normal != nullptr) {
        *normal = faceTowards(normalize(r.normal), point - s.a);
    }
    return true;
}

bool intersectRects(const sf::FloatRect& a, const sf::FloatRect& b, sf::Vector2f* centre, sf::Vector2f* direction)
{
    sf::FloatRect overlap;
    if (!a.intersects(b, overlap)) {
        return false;
    }
    if (centre != nullptr) {
        *centre = rectCenter(overlap);
    }
    if (direction != nullptr) {
        *direction = normalize(rectCenter(a) - rectCenter(b));
    }
    return true;
}

bool intersectCircleRect(const sf::FloatRect& rect, const sf::Vector2f& centre, float radius, sf::Vector2f* point,
                         sf::Vector2f* direction)
{
    // The rectangle point nearest the centre; the reported point is the rectangle's middle, not
    // this contact.
    const sf::Vector2f closest(clamp(centre.x, rect.left, rect.left + rect.width),
                               clamp(centre.y, rect.top, rect.top + rect.height));
    if (length(closest - centre) > radius) {
        return false;
    }
    const sf::Vector2f middle = rectCenter(rect);
    if (point != nullptr) {
        *point = middle;
    }
    if (direction != nullptr) {
        *direction = normalize(middle - centre);
    }
    return true;
}

int classifyInRange(float value, float low, float high)
{
    if (value < low) {
        return -1;
    }
    if (value > high) {
        return 1;
    }
    return 0;
}

bool isInRange(float value, float x, float y)
{
    return x <= y ? value >= x && value <= y : value >= y && value <= x;
}

} // namespace zev
