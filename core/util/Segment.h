#pragma once

#include "core/util/Geometry.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// A straight piece from `a` to `b` with the data the collision code needs kept
// precomputed. Whoever moves `a` or `b` calls update before the next test.
class Segment {
public:
    Segment();
    Segment(const sf::Vector2f& a, const sf::Vector2f& b);

    // The rectangle's side facing the direction: the down and up sides both
    // get the normal (0, -1), the left and right sides both (1, 0).
    void fromRectSide(Direction direction, const sf::FloatRect& rect);
    void update();
    // A 45-degree segment counts as horizontal.
    bool isHorizontal() const;

    sf::Vector2f a;
    sf::Vector2f b;
    sf::Vector2f min;
    sf::Vector2f extent;
    sf::Vector2f delta;
    // Points to the left of a -> b on screen, so a rectangle traced clockwise
    // has outward normals.
    sf::Vector2f normal;
    float length;
};

} // namespace zev
