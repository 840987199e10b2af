#pragma once

#include "world/effects/Effect.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// An air bubble that rises, swaying, until it reaches the water's surface.
class EffectBubble : public Effect {
public:
    static constexpr float riseSpeed = 50.f;
    static constexpr float swayRate = 21.37f;
    static constexpr float swayWidth = 1.5f;

    // Gone once it rises to `limitY`.
    EffectBubble(const sf::Vector2f& position, float limitY);
    ~EffectBubble() override;

    bool update() override;
    void draw() override;

    sf::CircleShape* circle;
    sf::Vector2f position;
    float age;
    float limitY;
};

} // namespace zev
