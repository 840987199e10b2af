#pragma once

#include "core/media/ParticleSystem.h"

namespace zev {

// The scrolling star field behind the menus: grey stars that enter at the
// right edge and drift left, the brighter ones faster. The field starts full.
class ParticleSystemStars : public ParticleSystem {
public:
    static constexpr float starSize = 2.0f;
    // One star enters this often.
    static constexpr float emitInterval = 0.05f;

    ParticleSystemStars(int width, int height, int count);

    bool update() override;
    bool updateParticle(Particle& particle) override;
    // A star at x and a random height, of a random brightness.
    void emit(int x);
    // The next star enters a whole interval from now, whatever time had built up.
    void resetEmitter() { accumulator = 0.0f; }

    float accumulator;
    float interval;
    int width;
    int height;
};

// The background star field, built by the application; the states update and
// draw it each frame.
extern ParticleSystemStars* starField;

} // namespace zev
