#include "core/media/Particle.h"

namespace zev {

namespace {

// Degrees turned per pixel of horizontal travel.
constexpr float spinPerPixel = 4.0f;

} // namespace

Particle::Particle(sf::RectangleShape* shape)
    : shape(shape)
    , textureRect(0, 0, 0, 0)
    , colour(sf::Color::White)
    , moving(true)
    , spinning(false)
    , age(0.0f)
    , scale(1.0f)
    , rotation(0.0f)
{
}

void Particle::update(float dt)
{
    age += dt;
    if (moving) {
        velocity += acceleration * dt;
        position += velocity * dt;
        trail.b = trail.a;
        trail.a = position;
        trail.update();
    }
    if (spinning) {
        rotation += velocity.x * dt * spinPerPixel;
    }
}

// The triangles the shared shape would draw for this particle: a fan from
// the square's centre to its corners, each corner's texture point in the
// particle's rectangle, all placed by the shape's transform.
void Particle::appendVertices(std::vector<sf::Vertex>& vertices)
{
    shape->setPosition(position + offset);
    shape->setScale(scale, scale);
    shape->setRotation(rotation);
    const sf::Transform& transform = shape->getTransform();
    const sf::Vector2f size = shape->getSize();
    const sf::Vector2f corners[4] = {
        {0.0f,   0.0f  },
        {size.x, 0.0f  },
        {size.x, size.y},
        {0.0f,   size.y}
    };
    const auto vertexAt = [&](const sf::Vector2f& point) {
        const float x = size.x > 0.0f ? point.x / size.x : 0.0f;
        const float y = size.y > 0.0f ? point.y / size.y : 0.0f;
        const sf::Vector2f texture(static_cast<float>(textureRect.left) + static_cast<float>(textureRect.width) * x,
                                   static_cast<float>(textureRect.top) + static_cast<float>(textureRect.height) * y);
        return sf::Vertex(transform.transformPoint(point), colour, texture);
    };
    const sf::Vertex centre = vertexAt(sf::Vector2f(size.x / 2.0f, size.y / 2.0f));
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(centre);
        vertices.push_back(vertexAt(corners[i]));
        vertices.push_back(vertexAt(corners[(i + 1) % 4]));
    }
}

void Particle::resetTrail()
{
    trail.a = position;
    trail.b = position;
    trail.update();
}

} // namespace zev
