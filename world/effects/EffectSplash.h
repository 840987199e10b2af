#pragma once

#include "world/effects/Effect.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

class ParticleSystemSplash;

// A quick burst of drops thrown upwards around the centre direction: a
// pick-up, a checkpoint, a dying character.
class EffectSplash : public Effect {
public:
    static constexpr float particleSize = 2.f;
    static constexpr float lifetime = 0.06f;
    static constexpr float speed = 300.f;

    // `spread` is half the angle the drops cover, in radians.
    EffectSplash(const sf::Color& colour, int count, const sf::Vector2f& position, float spread);
    ~EffectSplash() override;

    bool update() override;
    void draw() override;

    ParticleSystemSplash* splash;
};

} // namespace zev
