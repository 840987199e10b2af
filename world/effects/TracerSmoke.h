#pragma once

#include "world/effects/Tracer.h"

namespace zev {

class ParticleSystemSmoke;

// A trail of puffs left behind the shot; once the shot is gone no more rise
// and the trail ends with its last puff.
class TracerSmoke : public Tracer {
public:
    explicit TracerSmoke(const sf::Vector2f* target);
    ~TracerSmoke() override;

    bool update() override;
    void draw() override;
    // One puff at once, in the trail's colour.
    void start() override;
    void follow() override;

    ParticleSystemSmoke* smoke;
};

} // namespace zev
