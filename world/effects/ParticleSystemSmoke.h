#pragma once

#include "core/media/ParticleSystem.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// The puffs of a smoke trail: each rises from the origin, sways, grows and
// fades out over its lifetime. Emits while `emitting`.
class ParticleSystemSmoke : public ParticleSystem {
public:
    static constexpr float puffSize = 2.0f;
    static constexpr float emitInterval = 0.07f;
    static constexpr float puffLifetime = 0.35f;

    ParticleSystemSmoke();

    bool update() override;
    bool updateParticle(Particle& particle) override;
    void emit();

    sf::Vector2f origin;
    sf::Color colour;
    float accumulator;
    float interval;
    float lifetime;
    bool emitting;
};

} // namespace zev
