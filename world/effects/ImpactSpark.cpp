/*
 * A spark impact. The constructor aims a gravity-pulled splash system along the wall normal and
 * bursts all sparks at once. Update ends the effect when the system's lifetime runs out.
 */
#include "world/effects/ImpactSpark.h"

#include "core/app/Screen.h"
#include "world/effects/ParticleSystemSplash.h"

namespace zev {

ImpactSpark::ImpactSpark(const sf::Color& colour, const sf::Vector2f& position, const sf::Vector2f& direction)
    : Impact(colour, position, direction)
    , splash(new ParticleSystemSplash(sparkSize))
{
    splash->layer = Screen::waterLayer;
    splash->realTime = false;
    splash->origin = position;
    splash->direction = direction;
    splash->colour = colour;
    // With spread π/2 and four sparks, the burst covers 180 degrees: between = π / 3, so the
    // sparks fly 60 degrees apart, both ends included.
    splash->spread = spread;
    splash->lifetime = lifetime;
    splash->speed = speed;
    splash->gravity = true;
    splash->burst(sparkCount);
}

ImpactSpark::~ImpactSpark()
{
    delete splash;
}

bool ImpactSpark::update()
{
    return splash->update();
}

void ImpactSpark::draw()
{
    splash->updateAndDrawParticles();
}

} // namespace zev
