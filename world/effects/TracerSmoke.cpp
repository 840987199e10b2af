/*
 * A smoke trail. It drives a smoke particle system, moving the system's origin with the shot while
 * active and passing the active flag to its emitting state, so puffs stop when the shot goes.
 */
#include "world/effects/TracerSmoke.h"

#include "core/app/Screen.h"
#include "world/effects/ParticleSystemSmoke.h"

namespace zev {

TracerSmoke::TracerSmoke(const sf::Vector2f* target)
    : Tracer(target)
    , smoke(new ParticleSystemSmoke())
{
    smoke->layer = Screen::worldLayer;
    smoke->realTime = false;
}

TracerSmoke::~TracerSmoke()
{
    delete smoke;
}

void TracerSmoke::start()
{
    smoke->origin = *target;
    smoke->colour = colour;
    smoke->emit();
}

void TracerSmoke::follow()
{
    smoke->origin = *target;
}

bool TracerSmoke::update()
{
    if (active) {
        follow();
    }
    // After emission stops, the system keeps answering true until no puffs remain.
    smoke->emitting = active;
    return smoke->update();
}

void TracerSmoke::draw()
{
    smoke->updateAndDrawParticles();
}

} // namespace zev
