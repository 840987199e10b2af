#pragma once

#include "core/content/DataProjectile.h"
#include "world/effects/Effect.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// What a shot leaves where it meets a wall. This kind shows nothing and
// leaves the map's effects at its first update.
class Impact : public Effect {
public:
    // The direction is the wall's normal, facing back toward the shot.
    Impact(const sf::Color& colour, const sf::Vector2f& position, const sf::Vector2f& direction);

    sf::Vector2f position;
    sf::Vector2f direction;
    sf::Color colour;
};

// The impact of the kind; kinds without a class of their own show nothing.
Impact* createImpact(ImpactKindValue kind, const sf::Color& colour, const sf::Vector2f& position,
                     const sf::Vector2f& direction);

} // namespace zev
