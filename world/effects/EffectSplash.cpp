/*
 * A brief splash of drops. The constructor sets up a particle system on the water layer and bursts
 * every drop at once, and the effect lasts only as long as the system's lifetime.
 */
#include "world/effects/EffectSplash.h"

#include "core/app/Screen.h"
#include "world/effects/ParticleSystemSplash.h"

namespace zev {

EffectSplash::EffectSplash(const sf::Color& colour, int count, const sf::Vector2f& position, float spread)
    : splash(new ParticleSystemSplash(particleSize))
{
    splash->layer = Screen::waterLayer;
    splash->realTime = false;
    splash->origin = position;
    // With y growing downward, (0, -1) points straight up, and spread fans the drops out on either
    // side of it.
    splash->direction = sf::Vector2f(0.f, -1.f);
    splash->colour = colour;
    splash->spread = spread;
    splash->lifetime = lifetime;
    splash->speed = speed;
    splash->gravity = false;
    splash->burst(count);
}

EffectSplash::~EffectSplash()
{
    delete splash;
}

bool EffectSplash::update()
{
    return splash->update();
}

// The drops move while they are drawn.
void EffectSplash::draw()
{
    splash->updateAndDrawParticles();
}

} // namespace zev
