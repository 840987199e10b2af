/*
 * Creates trails by kind from a table whose rows build each trail class from the followed
 * position. The base Tracer keeps the target, colour and active flag, draws nothing, and ends on
 * the first update after active is cleared.
 */
#include "world/effects/Tracer.h"

#include "core/util/KindTable.h"
#include "world/effects/TracerLine.h"
#include "world/effects/TracerSmoke.h"

namespace zev {

namespace {

// One row per trail kind.
const KindRow<Tracer, const sf::Vector2f*> tracerKinds[] = {
    {TRACER_NONE,  createKind<Tracer,      Tracer, const sf::Vector2f*>},
    {TRACER_LINE,  createKind<TracerLine,  Tracer, const sf::Vector2f*>},
    {TRACER_SMOKE, createKind<TracerSmoke, Tracer, const sf::Vector2f*>},
    {otherKinds,   createKind<Tracer,      Tracer, const sf::Vector2f*>},
};

} // namespace

Tracer* createTracer(TracerKindValue kind, const sf::Vector2f* target)
{
    return createByKind(tracerKinds, static_cast<int>(kind), target);
}

Tracer::Tracer(const sf::Vector2f* target)
    : target(target)
    , colour(sf::Color::Black)
    , active(true)
{
}

bool Tracer::update()
{
    return active;
}

// Empty here: the base trail has nothing to set up or move.
void Tracer::start()
{
}

void Tracer::follow()
{
}

} // namespace zev
