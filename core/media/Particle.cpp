#include "core/media/Particle.h"

#include "core/app/Screen.h"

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

void Particle::draw(int layer)
{
    shape->setPosition(position + offset);
    // Both rebuild the shape's vertices: skipped when the last particle drawn
    // already left them so.
    if (shape->getTextureRect() != textureRect) {
        shape->setTextureRect(textureRect);
    }
    if (shape->getFillColor() != colour) {
        shape->setFillColor(colour);
    }
    shape->setScale(scale, scale);
    shape->setRotation(rotation);
    screen->draw(*shape, layer, SHADING_PLAIN);
}

void Particle::resetTrail()
{
    trail.a = position;
    trail.b = position;
    trail.update();
}

} // namespace zev
