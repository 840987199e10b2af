#pragma once

#include "core/media/ParticleSystem.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// A burst of particles thrown from the origin: sparks, drops, the pieces of a
// broken block. It emits only when told to, and ends with its lifetime.
class ParticleSystemSplash : public ParticleSystem {
public:
    // Pixels per second squared, downwards, when `gravity` is on.
    static constexpr float gravityPull = 500.0f;

    explicit ParticleSystemSplash(float size);

    bool update() override;
    bool updateParticle(Particle& particle) override;
    // One particle thrown at the angle (radians, y downwards) at `speed`.
    void emitAt(float angle);
    // `count` particles spread evenly from `spread` before the centre direction
    // to `spread` after it, both ends included; a single one flies along it.
    void burst(int count);

    sf::Vector2f origin;
    // The centre direction of a burst.
    sf::Vector2f direction;
    sf::Color colour;
    float elapsed;
    float lifetime;
    // Half the angle a burst covers, in radians.
    float spread;
    float speed;
    // Given to every particle.
    float scale;
    bool gravity;
    bool spin;
};

} // namespace zev
