#include "world/effects/ParticleSystemSmoke.h"

#include <cmath>

namespace zev {

namespace {

const sf::Vector2f riseVelocity(0.0f, -20.0f);
// A puff grows to 1 + this times its size over its lifetime.
constexpr float growth = 1.3f;
// And loses this much alpha.
constexpr float fade = 250.0f;
// The sway: sin(age * swayRate) * (age + swayWidth) pixels sideways.
constexpr float swayRate = 20.0f;
constexpr float swayWidth = 2.0f;

} // namespace

ParticleSystemSmoke::ParticleSystemSmoke()
    : ParticleSystem(puffSize)
    , colour(sf::Color::White)
    , accumulator(0.0f)
    , interval(emitInterval)
    , lifetime(puffLifetime)
    , emitting(true)
{
}

bool ParticleSystemSmoke::update()
{
    accumulator += step();
    while (emitting && accumulator > interval) {
        accumulator -= interval;
        emit();
    }
    return emitting || !particles.empty();
}

bool ParticleSystemSmoke::updateParticle(Particle& particle)
{
    const float age = particle.age;
    particle.scale = 1.0f + age * growth / lifetime;
    particle.offset.x = std::sin(age * swayRate) * (age + swayWidth);
    // A translucent trail would go below 0 before the end: it stays clear.
    const int alpha = static_cast<int>(static_cast<float>(colour.a) - fade / lifetime * age);
    particle.colour.a = static_cast<sf::Uint8>(alpha > 0 ? alpha : 0);
    return age <= lifetime;
}

void ParticleSystemSmoke::emit()
{
    addParticle(origin, riseVelocity, colour);
}

} // namespace zev
