#include "world/effects/Impact.h"

#include "core/util/KindTable.h"

namespace zev {

namespace {

using ImpactRow = KindRow<Impact, sf::Color, sf::Vector2f, sf::Vector2f>;

Impact* createPlain(sf::Color colour, sf::Vector2f position, sf::Vector2f direction)
{
    return new Impact(colour, position, direction);
}

// One row per impact kind. Sparks show nothing until their own class exists.
const ImpactRow impactKinds[] = {
    {IMPACT_NONE,  createPlain},
    {IMPACT_SPARK, createPlain},
    {otherKinds,   createPlain},
};

} // namespace

Impact* createImpact(ImpactKindValue kind, const sf::Color& colour, const sf::Vector2f& position,
                     const sf::Vector2f& direction)
{
    return createByKind(impactKinds, static_cast<int>(kind), colour, position, direction);
}

Impact::Impact(const sf::Color& colour, const sf::Vector2f& position, const sf::Vector2f& direction)
    : position(position)
    , direction(direction)
    , colour(colour)
{
}

} // namespace zev
