/*
 * A falling boulder: a physics body with constant downward acceleration carries the animated
 * sprite until its y passes limitY, which notifies the boss and ends the effect.
 */
#include "world/effects/EffectFall.h"

#include "core/media/AnimatedSprite.h"
#include "world/bosses/Boss.h"

namespace zev {

EffectFall::EffectFall(Boss* boss, DataSheet* graphics, const sf::Vector2f& position, float limitY)
    : boss(boss)
    , sprite(new AnimatedSprite(graphics))
    , limitY(limitY)
{
    body.init(sf::Vector2f(1.f, 1.f));
    body.position = position;
    body.acceleration = sf::Vector2f(0.f, fallAcceleration);
    body.updateRect();
}

EffectFall::~EffectFall()
{
    delete sprite;
}

bool EffectFall::update()
{
    body.integrate();
    sprite->update();
    // Y grows downward, so this is the boulder passing below the line. Answering false makes the
    // map delete the effect, so the boss hears of each boulder once.
    if (body.position.y > limitY) {
        boss->onBoulderHit();
        return false;
    }
    return true;
}

void EffectFall::draw()
{
    sprite->draw(body.position);
}

} // namespace zev
