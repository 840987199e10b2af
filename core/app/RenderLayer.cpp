#include "core/app/RenderLayer.h"

#include "core/app/Log.h"

#include <algorithm>

namespace zev {

RenderLayer::RenderLayer()
    : texture(new sf::RenderTexture())
    , sprite(new sf::Sprite())
    , size(0, 0)
    , created(false)
    , blank(false)
{
}

RenderLayer::~RenderLayer()
{
    delete sprite;
    delete texture;
}

void RenderLayer::create(int width, int height, bool smooth)
{
    if (width <= 0 || height <= 0 || !texture->create(static_cast<unsigned>(width), static_cast<unsigned>(height))) {
        logger->write(LOG_ERR, "Error creating screen layer: %dx%d", width, height);
        return;
    }
    texture->setRepeated(false);
    texture->setActive(true);
    texture->setSmooth(smooth);
    sprite->setTexture(texture->getTexture(), true);
    sprite->setOrigin(static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f);
    size = sf::Vector2i(width, height);
    created = true;
    // A new texture holds whatever the driver left there.
    blank = false;
}

void RenderLayer::fitToWindow(const sf::RenderTarget& window)
{
    if (!created) {
        return;
    }
    const float windowWidth = static_cast<float>(window.getSize().x);
    const float windowHeight = static_cast<float>(window.getSize().y);
    const float scale = std::min(windowWidth / static_cast<float>(size.x), windowHeight / static_cast<float>(size.y));
    sprite->setPosition(windowWidth / 2.0f, windowHeight / 2.0f);
    sprite->setScale(scale, scale);
}

// A layer cleared to a see-through colour with nothing on it would leave every
// window pixel as it is; the virtual display's software renderer would still
// blend all of them.
void RenderLayer::drawTo(sf::RenderTarget& window)
{
    if (created && !isClear()) {
        window.draw(*sprite, sf::RenderStates::Default);
    }
}

void RenderLayer::setView(const sf::View& view)
{
    if (created) {
        texture->setView(view);
    }
}

void RenderLayer::setSmooth(bool smooth)
{
    if (created) {
        texture->setSmooth(smooth);
    }
}

void RenderLayer::setColor(const sf::Color& colour)
{
    sprite->setColor(colour);
}

void RenderLayer::draw(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    if (created) {
        texture->draw(drawable, states);
        blank = false;
    }
}

// Copied, not blended: a see-through pixel stays as it was taken.
void RenderLayer::drawPixels(const sf::Texture& pixels)
{
    if (!created) {
        return;
    }
    const sf::View view = texture->getView();
    texture->setView(texture->getDefaultView());
    texture->draw(sf::Sprite(pixels), sf::RenderStates(sf::BlendNone));
    texture->setView(view);
    blank = false;
}

// Clearing a layer that already holds only the colour changes nothing.
void RenderLayer::clear(const sf::Color& colour)
{
    if (created && !(blank && blankColour == colour)) {
        texture->clear(colour);
        blank = true;
        blankColour = colour;
    }
}

void RenderLayer::display()
{
    if (created) {
        texture->display();
    }
}

sf::Vector2f RenderLayer::mapWindowToLayer(sf::Vector2f point) const
{
    if (!created) {
        return point;
    }
    return sprite->getInverseTransform().transformPoint(point);
}

} // namespace zev
