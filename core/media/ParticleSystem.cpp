/*
 * Keeps a system's particles on one shared square shape and draws them all as a single triangle
 * batch. Each frame updateAndDrawParticles moves every particle by this frame's step and asks the
 * kind's updateParticle whether to keep it. It gathers the kept particles' triangles into
 * vertices, which ParticleBatch hands to the screen with the shape's texture.
 */
#include "core/media/ParticleSystem.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace zev {

namespace {

// The triangles of every particle drawn with the shared shape's texture.
class ParticleBatch : public sf::Drawable {
public:
    ParticleBatch(const std::vector<sf::Vertex>& vertices, const sf::Texture* texture)
        : vertices(vertices)
        , texture(texture)
    {
    }

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override
    {
        states.texture = texture;
        target.draw(vertices.data(), vertices.size(), sf::Triangles, states);
    }

    // Held by reference, not copied: the system's vertices must stay unchanged until the batch is
    // drawn.
    const std::vector<sf::Vertex>& vertices;
    const sf::Texture* texture;
};

} // namespace

ParticleSystem::ParticleSystem(float size)
    : shape(new sf::RectangleShape(sf::Vector2f(size, size)))
    , layer(Screen::backgroundLayer)
    , realTime(false)
{
    // Centring the origin puts each particle's position at the middle of its square.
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
    // The base system emits nothing and counts as done at once.
    return false;
}

bool ParticleSystem::updateParticle(Particle&)
{
    // The base rule keeps no particle; kinds override it.
    return false;
}

// The kept particles in one draw: a draw call each cost far more than their pixels.
void ParticleSystem::updateAndDrawParticles()
{
    const float dt = step();
    vertices.clear();
    size_t index = 0;
    while (index < particles.size()) {
        Particle* particle = particles[index];
        particle->update(dt);
        if (updateParticle(*particle)) {
            particle->appendVertices(vertices);
            ++index;
        } else {
            delete particle;
            // The index stays put after an erase, since the next particle has moved into it.
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    if (!vertices.empty()) {
        screen->draw(ParticleBatch(vertices, shape->getTexture()), layer, SHADING_PLAIN);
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
