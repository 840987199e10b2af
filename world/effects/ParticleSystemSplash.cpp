/*
 * A burst particle system. Burst fans particles around the direction through emitAt, each particle
 * takes the system's colour and scale at every step, and the system ends once elapsed step time
 * reaches lifetime.
 */
#include "world/effects/ParticleSystemSplash.h"

#include "core/util/Geometry.h"

namespace zev {

ParticleSystemSplash::ParticleSystemSplash(float size)
    : ParticleSystem(size)
    , colour(sf::Color::White)
    , elapsed(0.0f)
    , lifetime(1.0f)
    , spread(0.0f)
    , speed(0.0f)
    , scale(1.0f)
    , gravity(false)
    , spin(false)
{
}

bool ParticleSystemSplash::update()
{
    elapsed += step();
    return elapsed < lifetime;
}

// The particles end with the system, looking as it says.
bool ParticleSystemSplash::updateParticle(Particle& particle)
{
    particle.colour = colour;
    particle.scale = scale;
    return true;
}

void ParticleSystemSplash::emitAt(float angle)
{
    Particle& particle = addParticle(origin, setLength(vectorFromAngle(angle), speed), colour);
    particle.spinning = spin;
    if (gravity) {
        particle.acceleration = sf::Vector2f(0.0f, gravityPull);
    }
}

void ParticleSystemSplash::burst(int count)
{
    const float base = angle(direction);
    // One particle needs its own case, since count - 1 would divide by zero.
    if (count == 1) {
        emitAt(base);
        return;
    }
    // For example, spread 0.5 and count 3 give between 0.5 and angles base - 0.5, base and base +
    // 0.5. A count of 0 or less emits nothing.
    const float between = 2.0f * spread / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        emitAt(base - spread + static_cast<float>(i) * between);
    }
}

} // namespace zev
