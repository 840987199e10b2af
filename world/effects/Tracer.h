#pragma once

#include "core/content/DataProjectile.h"
#include "world/effects/Effect.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// A shot's trail. The shot appends it to the map's effects, starts it at the
// launch and clears `active` when it is deleted; the trail then ends by
// itself. This kind draws nothing: a shot without a trail still has one.
class Tracer : public Effect {
public:
    // Follows the shot's position, which outlives it only while `active`.
    explicit Tracer(const sf::Vector2f* target);

    bool update() override;
    virtual void start();
    // Takes the followed position now (an impact point, for instance).
    virtual void follow();

    const sf::Vector2f* target;
    sf::Color colour;
    bool active;
};

// The trail of the kind; kinds without a class of their own draw nothing.
Tracer* createTracer(TracerKindValue kind, const sf::Vector2f* target);

} // namespace zev
