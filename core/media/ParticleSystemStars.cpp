/*
 * A star field that starts with count stars spread across its width. It then adds one at the right
 * edge every interval, and each star moves left until it passes x = 0.
 */
#include "core/media/ParticleSystemStars.h"

#include "core/util/Utility.h"

namespace zev {

ParticleSystemStars* starField = nullptr;

namespace {

// Seven kinds of star, from the dimmest and slowest to the brightest and fastest.
constexpr int brightnessSteps = 7;
constexpr float slowestSpeed = 120.0f;
constexpr float speedPerStep = 20.0f;
constexpr int greyPerStep = 16;

} // namespace

ParticleSystemStars::ParticleSystemStars(int width, int height, int count)
    : ParticleSystem(starSize)
    , accumulator(0.0f)
    , interval(emitInterval)
    , width(width)
    , height(height)
{
    for (int i = 0; i < count; ++i) {
        emit(randomInt(0, width - 1));
    }
}

bool ParticleSystemStars::update()
{
    accumulator += step();
    // Example: a step of 0.12 with an interval of 0.05 adds two stars and leaves 0.02.
    while (accumulator > interval) {
        accumulator -= interval;
        emit(width);
    }
    return true;
}

bool ParticleSystemStars::updateParticle(Particle& particle)
{
    return particle.position.x >= 0.0f;
}

void ParticleSystemStars::emit(int x)
{
    const int d = randomInt(0, brightnessSteps - 1);
    const int y = randomInt(0, height - 1);
    // Brightness d from 0 to 6 gives grey 32 to 128 and a leftward speed of 120 to 240.
    const auto grey = static_cast<sf::Uint8>((d + 2) * greyPerStep);
    addParticle(sf::Vector2f(static_cast<float>(x), static_cast<float>(y)),
                sf::Vector2f(-slowestSpeed - speedPerStep * static_cast<float>(d), 0.0f),
                sf::Color(grey, grey, grey, 255));
}

} // namespace zev
