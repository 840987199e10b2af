#pragma once

#include "world/effects/Effect.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class AnimatedSprite;
class DataSheet;

// A sheet played once at a place, then gone.
class EffectSheet : public Effect {
public:
    // Scaled by the sheet's frame height over `height`: its own frame height
    // plays it at the sheet's scale.
    EffectSheet(DataSheet* graphics, const sf::Vector2f& position, float height);
    ~EffectSheet() override;

    bool update() override;
    void draw() override;

    AnimatedSprite* sprite;
    sf::Vector2f position;
};

} // namespace zev
