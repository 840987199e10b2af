#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// A moving axis-aligned box: characters, shots, map objects and boulders
// carry one by value.
class PhysicsBody {
public:
    PhysicsBody();

    void init(const sf::Vector2f& boxSize);
    void setRect(const sf::FloatRect& box);
    void setSize(const sf::Vector2f& boxSize);
    // At rest on the ground, falling down.
    void reset();
    // Moves the box to the position; the box keeps its size.
    void updateRect();
    // Free motion over the game step, for whatever does not collide.
    void integrate();

    // The centre of the box.
    sf::Vector2f position;
    sf::Vector2f velocity;
    sf::Vector2f acceleration;
    sf::Vector2f size;
    sf::FloatRect rect;
    // |normal.x| of what the last motion landed on: 0 flat, about 0.707 at 45 degrees.
    float slope;
    float previousSlope;
    // The y of the water surface the body is in; 0 out of water.
    float water;
    // +1 falls down, -1 falls up.
    int gravity;
    bool onGround;
    bool walking;
    bool dropThrough;
    bool bounced;
};

} // namespace zev
