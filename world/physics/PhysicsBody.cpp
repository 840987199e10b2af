/*
 * Keeps a box centred on position. Each setter ends in reset(), which zeroes motion and the state
 * flags and re-derives rect from position, and integrate() advances velocity and position by one
 * frame's delta.
 */
#include "world/physics/PhysicsBody.h"

#include "core/app/FrameTimer.h"
#include "core/util/Geometry.h"

namespace zev {

PhysicsBody::PhysicsBody()
    : slope(0.f)
    , previousSlope(0.f)
    , water(0.f)
    , gravity(1)
    , onGround(true)
    , walking(false)
    , dropThrough(false)
    , bounced(false)
{
}

void PhysicsBody::init(const sf::Vector2f& boxSize)
{
    size = boxSize;
    // The box starts at the origin, but reset() at once re-centres it on the current position.
    rect = sf::FloatRect(sf::Vector2f(0.f, 0.f), boxSize);
    reset();
}

void PhysicsBody::setRect(const sf::FloatRect& box)
{
    rect = box;
    size = rectSize(box);
    position = rectCenter(box);
    reset();
}

void PhysicsBody::setSize(const sf::Vector2f& boxSize)
{
    size = boxSize;
    rect.width = boxSize.x;
    rect.height = boxSize.y;
    reset();
}

void PhysicsBody::reset()
{
    acceleration = sf::Vector2f(0.f, 0.f);
    velocity = sf::Vector2f(0.f, 0.f);
    slope = 0.f;
    previousSlope = 0.f;
    water = 0.f;
    gravity = 1;
    onGround = true;
    walking = false;
    dropThrough = false;
    bounced = false;
    updateRect();
}

void PhysicsBody::updateRect()
{
    rect.left = position.x - rect.width / 2.f;
    rect.top = position.y - rect.height / 2.f;
}

void PhysicsBody::integrate()
{
    const float dt = frameTimer->getDelta(false);
    // Velocity is updated before position, so this frame's acceleration already moves the body.
    velocity += acceleration * dt;
    position += velocity * dt;
    updateRect();
}

} // namespace zev
