/*
 * A wind stream that starts full and refills from its upwind edge. The constructor derives the
 * axes, the edge and the emission interval, then scatters the area's share of particles along the
 * wind's axis. Update emits new ones at the edge as frame time accumulates, and a particle is
 * dropped once it leaves the area.
 */
#include "world/effects/ParticleSystemWind.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/util/Utility.h"

#include <cmath>

namespace zev {

namespace {

const sf::Color streamColour(255, 255, 255, 180);
// Each particle's speed varies by up to a quarter either way.
constexpr float slowestFactor = 0.75f;
constexpr float fastestFactor = 1.25f;

} // namespace

ParticleSystemWind::ParticleSystemWind(Direction direction, const sf::Vector2f& position, const sf::Vector2f& size,
                                       float speed)
    : ParticleSystem(particleSize)
    , direction(direction)
    , area(position, size)
    , velocity(directionVector(direction) * speed * speedScale)
    , accumulator(0.0f)
{
    layer = Screen::waterLayer;
    realTime = false;

    const Axis along = directionAxis(direction);
    const Axis across = otherAxis(along);
    // The side opposite the wind's direction is the upwind edge, kept as a coordinate on the
    // wind's axis.
    upwindEdge = rectSide(oppositeDirection(direction), area);
    crossSize = axisComponent(across, size);
    crossStart = axisComponent(across, position);

    // For example, a 100 × 50 area holds ceil(5000 × 0.00163) = ceil(8.15) = 9 particles.
    const int count = static_cast<int>(std::ceil(size.x * size.y * density));
    // This is the time one particle takes to cross, divided by the count, so particles enter as
    // fast as they leave. Length 100 at speed 5 (20 pixels per second) with 9 particles gives 100
    // / 180 ≈ 0.56 s.
    interval = axisComponent(along, size) / (static_cast<float>(count) * speed * speedScale);
    // No direction with a speed, or a speed below 0, gives an interval of 0
    // or less, for which the emission loop would never end.
    usable = !(interval <= 0.0f);

    const float start = axisComponent(along, position);
    const float end = axisSum(along, position, size);
    for (int i = 0; i < count; ++i) {
        emit(randomFloat(start, end));
    }
}

bool ParticleSystemWind::update()
{
    if (!usable) {
        return true;
    }
    // A long frame emits several particles in turn, and the remainder carries over to the next
    // frame.
    accumulator += frameTimer->getDelta(false);
    while (accumulator > interval) {
        accumulator -= interval;
        emit(upwindEdge);
    }
    return true;
}

bool ParticleSystemWind::updateParticle(Particle& particle)
{
    return area.contains(particle.position);
}

void ParticleSystemWind::emit(float along)
{
    sf::Vector2f position;
    setAxisComponent(directionAxis(direction), position, along);
    // Across the wind, any point from crossStart to crossStart + crossSize.
    setAxisComponent(otherAxis(directionAxis(direction)), position, randomFloat(0.0f, crossSize) + crossStart);
    addParticle(position, velocity * randomFloat(slowestFactor, fastestFactor), streamColour);
}

} // namespace zev
