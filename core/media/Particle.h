#pragma once

#include "core/util/Segment.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

// One small moving square of a particle system. It has no graphics of its
// own: the system's shared shape gives its size and texture, the particle its
// place and look.
class Particle {
public:
    explicit Particle(sf::RectangleShape* shape);

    // Ages by dt; a moving particle advances its velocity and position and
    // drags its trail along, a spinning one turns with its horizontal speed.
    void update(float dt);
    // Adds the triangles of its square, as the shared shape dressed in its
    // look would draw it.
    void appendVertices(std::vector<sf::Vertex>& vertices);
    // Both trail points on the position: a new particle has not moved yet.
    void resetTrail();

    sf::RectangleShape* shape;
    sf::IntRect textureRect;
    sf::Color colour;
    // From the current to the previous position.
    Segment trail;
    // Added to the position when drawn.
    sf::Vector2f offset;
    sf::Vector2f position;
    sf::Vector2f velocity;
    sf::Vector2f acceleration;
    bool moving;
    bool spinning;
    float age;
    float scale;
    // Degrees.
    float rotation;
};

} // namespace zev
