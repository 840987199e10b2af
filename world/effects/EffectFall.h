#pragma once

#include "world/effects/Effect.h"
#include "world/physics/PhysicsBody.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class AnimatedSprite;
class Boss;
class DataSheet;

// The boss's boulder: it falls from where it was dropped and tells its boss
// when it has passed the line it falls to.
class EffectFall : public Effect {
public:
    static constexpr float fallAcceleration = 500.f;

    EffectFall(Boss* boss, DataSheet* graphics, const sf::Vector2f& position, float limitY);
    ~EffectFall() override;

    bool update() override;
    void draw() override;

    Boss* boss;
    AnimatedSprite* sprite;
    PhysicsBody body;
    float limitY;
};

} // namespace zev
