#pragma once

#include "core/media/Particle.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <vector>

namespace zev {

// Many small squares drawn as one shared shape would draw them. Each frame
// the owner calls update (the kind's emitter; false once the system is
// done), then updateAndDrawParticles, which moves every particle, applies the
// kind's rule and draws the ones it keeps, all in one draw.
class ParticleSystem {
public:
    // A square of that side, its origin at its centre.
    explicit ParticleSystem(float size);
    virtual ~ParticleSystem();

    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    virtual bool update();
    // The kind's rule, after each move: false drops the particle.
    virtual bool updateParticle(Particle& particle);
    void updateAndDrawParticles();

    // The step of this frame: the real one on real time, else the game's.
    float step() const;
    // A new particle at the position, on the shared shape, trail reset; the
    // system owns it.
    Particle& addParticle(const sf::Vector2f& position, const sf::Vector2f& velocity, const sf::Color& colour);

    std::vector<Particle*> particles;
    sf::RectangleShape* shape;
    // This frame's triangles, kept to save allocations.
    std::vector<sf::Vertex> vertices;
    // Set by the owner, or by a kind that always knows its own.
    int layer;
    bool realTime;
};

} // namespace zev
