#include "core/media/ParticleSystem.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"

namespace zev {

ParticleSystem::ParticleSystem(float size)
    : shape(new sf::RectangleShape(sf::Vector2f(size, size)))
    , layer(Screen::backgroundLayer)
    , realTime(false)
{
    shape->setOrigin(size / 2.0f, size / 2.0f);
}

ParticleSystem::~ParticleSystem()
{
    while (!particles.empty()) {
        delete particles.back();
        particles.pop_back();
    }
    delete shape;
}

bool ParticleSystem::update()
{
    return false;
}

bool ParticleSystem::updateParticle(Particle&)
{
    return false;
}

void ParticleSystem::updateAndDrawParticles()
{
    const float dt = step();
    size_t index = 0;
    while (index < particles.size()) {
        Particle* particle = particles[index];
        particle->update(dt);
        if (updateParticle(*particle)) {
            particle->draw(layer);
            ++index;
        } else {
            delete particle;
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

float ParticleSystem::step() const
{
    return frameTimer->getDelta(realTime);
}

Particle& ParticleSystem::addParticle(const sf::Vector2f& position, const sf::Vector2f& velocity,
                                      const sf::Color& colour)
{
    Particle* particle = new Particle(shape);
    particle->position = position;
    particle->velocity = velocity;
    particle->colour = colour;
    particle->resetTrail();
    particles.push_back(particle);
    return *particle;
}

} // namespace zev
