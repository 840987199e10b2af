#pragma once

#include "core/media/ParticleSystem.h"
#include "core/util/Geometry.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// The stream of a wind area: particles enter at the upwind side and blow
// across the area, dropped when they leave it. It starts full and runs on
// the game step.
class ParticleSystemWind : public ParticleSystem {
public:
    static constexpr float particleSize = 1.0f;
    // Particles in the area at a time, per square pixel.
    static constexpr float density = 0.00163f;
    // A particle moves this many pixels per second per unit of the wind's speed.
    static constexpr float speedScale = 4.0f;

    // The area is the rectangle the wind pushes in: its top-left and size.
    ParticleSystemWind(Direction direction, const sf::Vector2f& position, const sf::Vector2f& size, float speed);

    bool update() override;
    bool updateParticle(Particle& particle) override;
    // A particle at `along` on the wind's axis and anywhere across it.
    void emit(float along);
    // False for a stream that blows nowhere at a speed, or backwards: it
    // emits nothing after its first particles, and its owner should say so.
    bool hasUsableSettings() const { return usable; }

    Direction direction;
    sf::FloatRect area;
    sf::Vector2f velocity;
    float accumulator;
    float interval;
    float crossSize;
    float upwindEdge;
    float crossStart;

private:
    bool usable;
};

} // namespace zev
