/*
 * Builds impacts by kind. createImpact looks the kind up in a table of factory rows and constructs
 * the matching class from the colour, position and direction. The plain Impact, which only stores
 * them, serves IMPACT_NONE and the otherKinds row.
 */
#include "world/effects/Impact.h"

#include "core/util/KindTable.h"
#include "world/effects/ImpactSpark.h"

namespace zev {

namespace {

using ImpactRow = KindRow<Impact, sf::Color, sf::Vector2f, sf::Vector2f>;

// Each instantiation gives a row a function with the same signature, whatever class it builds.
template <typename Kind>
Impact* create(sf::Color colour, sf::Vector2f position, sf::Vector2f direction)
{
    return new Kind(colour, position, direction);
}

// One row per impact kind.
const ImpactRow impactKinds[] = {
    {IMPACT_NONE,  create<Impact>     },
    {IMPACT_SPARK, create<ImpactSpark>},
    {otherKinds,   create<Impact>     },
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
