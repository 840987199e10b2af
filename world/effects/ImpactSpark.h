#pragma once

#include "world/effects/Impact.h"

namespace zev {

class ParticleSystemSplash;

// Four sparks thrown back from the wall a shot met, falling as they fade.
class ImpactSpark : public Impact {
public:
    static constexpr int sparkCount = 4;
    static constexpr float sparkSize = 1.f;
    static constexpr float spread = 1.5707963f;
    static constexpr float lifetime = 0.1f;
    static constexpr float speed = 100.f;

    ImpactSpark(const sf::Color& colour, const sf::Vector2f& position, const sf::Vector2f& direction);
    ~ImpactSpark() override;

    bool update() override;
    void draw() override;

    ParticleSystemSplash* splash;
};

} // namespace zev
