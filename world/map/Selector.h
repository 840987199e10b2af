#pragma once

#include <SFML/System/Vector2.hpp>

namespace zev {

class Picture;
class PhysicsBody;

// Four small corner marks around the object the player can use right now,
// pulsing in and out along their diagonals. The object sets itself as the
// target in every frame the player touches it; each update forgets it.
class Selector {
public:
    // The pulse: sin(time * pulseRate) pixels along each corner's diagonal.
    static constexpr float pulseRate = 10.f;

    // The mark is the sprite named by "Meta.GFX.UI.Selector", the top-left one.
    Selector();
    ~Selector();

    Selector(const Selector&) = delete;
    Selector& operator=(const Selector&) = delete;

    void setTarget(const PhysicsBody* body);
    // On the game step, before the touches of the frame.
    void update();
    void draw();
    // The mark at the corner, mirrored by the direction the corner looks in.
    void drawCorner(const sf::Vector2f& point, const sf::Vector2f& direction);

    const PhysicsBody* target;
    Picture* picture;
    float time;
};

} // namespace zev
