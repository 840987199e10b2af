/*
 * Draws the title once into a render texture it owns and shows it through a sprite. Each update
 * for which the timer's update returns true turns the time left into the sprite's alpha. Draw puts
 * the sprite on the interface layer while the timer runs and nothing covers it.
 */
#include "world/map/MapTitle.h"

#include "core/app/Screen.h"
#include "core/app/Style.h"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace zev {

MapTitle::MapTitle(const sf::String& title)
    : texture(new sf::RenderTexture())
    , sprite(new sf::Sprite())
    , covered(false)
{
    timer.set(showTime);
    texture->create(width, height);
    texture->setSmooth(false);
    texture->setRepeated(false);
    texture->clear(sf::Color::Transparent);
    const FontStyle* credits = style->credits;
    if (credits != nullptr && credits->font != nullptr) {
        sf::Text text(title, *credits->font, credits->size * 2);
        text.setFillColor(sf::Color::White);
        text.setOutlineColor(sf::Color::Black);
        text.setOutlineThickness(outline);
        text.setPosition((static_cast<float>(width) - text.getLocalBounds().width) / 2.f, top);
        texture->draw(text);
    }
    texture->display();
    sprite->setTexture(texture->getTexture(), true);
}

MapTitle::~MapTitle()
{
    delete sprite;
    delete texture;
}

void MapTitle::update()
{
    if (timer.update(false)) {
        // Time left is capped at 1, so alpha stays 255 until the last second; with 0.5 left, 0.5 *
        // 255 truncates to 127.
        const int alpha = static_cast<int>(std::min(timer.left, 1.f) * 255.f);
        sprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
    }
}

void MapTitle::draw()
{
    if (timer.isRunning() && !covered) {
        screen->draw(*sprite, Screen::interfaceLayer, SHADING_PLAIN);
    }
}

void MapTitle::setCovered(bool value)
{
    covered = value;
}

} // namespace zev
