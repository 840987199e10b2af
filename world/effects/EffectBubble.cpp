/*
 * A bubble is a small outlined circle. Its update raises it by game time until it passes limitY,
 * and its draw shifts it sideways by a sine of its age.
 */
#include "world/effects/EffectBubble.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"

#include <cmath>

namespace zev {

EffectBubble::EffectBubble(const sf::Vector2f& position, float limitY)
    : circle(new sf::CircleShape(1.f, 30))
    , position(position)
    , age(0.f)
    , limitY(limitY)
{
    circle->setOrigin(0.5f, 0.5f);
    circle->setOutlineThickness(1.f);
    circle->setFillColor(sf::Color::Transparent);
    circle->setOutlineColor(sf::Color::White);
}

EffectBubble::~EffectBubble()
{
    delete circle;
}

bool EffectBubble::update()
{
    const float step = frameTimer->getDelta(false);
    age += step;
    position.y -= riseSpeed * step;
    // Y grows downward, so the bubble ends once it reaches limitY or rises above it.
    return position.y > limitY;
}

void EffectBubble::draw()
{
    circle->setPosition(position + sf::Vector2f(std::sin(age * swayRate) * swayWidth, 0.f));
    screen->draw(*circle, Screen::worldLayer, SHADING_PLAIN);
}

} // namespace zev
