#pragma once

#include "core/util/Segment.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// Plain intersection tests of the collision code. Every output is optional
// and written only when the test succeeds.

// The segment, followed from `a`, meets the rectangle (edges included) within
// its length. The normal is that of the face crossed, pointing back towards
// `a`; (0, 0) when `a` lies inside.
bool intersectRect(const Segment& segment, const sf::FloatRect& rect, sf::Vector2f* hit = nullptr,
                   sf::Vector2f* normal = nullptr);
// The segments cross; the normal is r's, turned to point the way s travels.
bool intersectSegments(const Segment& s, const Segment& r, sf::Vector2f* hit = nullptr, sf::Vector2f* normal = nullptr);
// A positive overlap; rectangles that only share an edge do not intersect.
// The direction points from b's centre to a's.
bool intersectRects(const sf::FloatRect& a, const sf::FloatRect& b, sf::Vector2f* centre = nullptr,
                    sf::Vector2f* direction = nullptr);
bool intersectCircleRect(const sf::FloatRect& rect, const sf::Vector2f& centre, float radius,
                         sf::Vector2f* point = nullptr, sf::Vector2f* direction = nullptr);

// -1 below low, 1 above high, 0 inside (both ends included).
int classifyInRange(float value, float low, float high);
// Between x and y inclusive, in either order.
bool isInRange(float value, float x, float y);

} // namespace zev
