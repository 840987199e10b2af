#pragma once

#include "world/effects/Effect.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

class ParticleSystemSplash;

// A block bursting into its four quarters, which fly apart spinning, fall
// and shrink to nothing over the lifetime.
class EffectBreak : public Effect {
public:
    static constexpr float pieceSize = 8.f;
    // How far each piece starts from the centre, on both axes.
    static constexpr float pieceOffset = 4.f;

    // `sprite` is one frame of the block's sheet; without one the block
    // breaks with no pieces.
    EffectBreak(const sf::Sprite* sprite, const sf::Vector2f& position, float lifetime, float speed);
    ~EffectBreak() override;

    bool update() override;
    void draw() override;

    ParticleSystemSplash* splash;
};

} // namespace zev
