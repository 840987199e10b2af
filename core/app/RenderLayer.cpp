#include "core/app/RenderLayer.h"

#include "core/app/Log.h"

#include <algorithm>
#include <cmath>

namespace zev {

namespace {

// The rasteriser fills the pixels whose centres lie inside a shape; an edge
// this close to a centre might fall either side of it.
constexpr float edgeMargin = 1.0f / 16.0f;

// Whether the span from `from` to `to` takes in every pixel centre of the
// span from `otherFrom` to `otherTo`, with the margin to spare.
bool spansCentres(float from, float to, float otherFrom, float otherTo)
{
    const float firstCentre = std::ceil(otherFrom - 0.5f) + 0.5f;
    const float lastCentre = std::ceil(otherTo - 0.5f) - 0.5f;
    return lastCentre < firstCentre || (from <= firstCentre - edgeMargin && to >= lastCentre + edgeMargin);
}

} // namespace

RenderLayer::RenderLayer()
    : texture(new sf::RenderTexture())
    , sprite(new sf::Sprite())
    , size(0, 0)
    , created(false)
    , blank(false)
    , opaque(false)
    , content(0)
    , clearPending(false)
    , heldContent(0)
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
    content = 0;
    clearPending = false;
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
        settle();
        window.draw(*sprite, sf::RenderStates::Default);
    }
}

bool RenderLayer::hides(const RenderLayer& other) const
{
    if (!other.created) {
        return true;
    }
    const sf::FloatRect mine = sprite->getGlobalBounds();
    const sf::FloatRect theirs = other.sprite->getGlobalBounds();
    return spansCentres(mine.left, mine.left + mine.width, theirs.left, theirs.left + theirs.width) &&
        spansCentres(mine.top, mine.top + mine.height, theirs.top, theirs.top + theirs.height);
}

unsigned RenderLayer::getContent() const
{
    return isClear() ? clearContent : content;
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
        settle();
        texture->draw(drawable, states);
        blank = false;
        content = 0;
    }
}

// Copied, not blended: a see-through pixel stays as it was taken.
void RenderLayer::drawPixels(const sf::Texture& pixels, unsigned name)
{
    if (!created) {
        return;
    }
    if (clearPending && heldContent == name) {
        clearPending = false;
        blank = false;
        content = name;
        return;
    }
    settle();
    const sf::View view = texture->getView();
    texture->setView(texture->getDefaultView());
    texture->draw(sf::Sprite(pixels), sf::RenderStates(sf::BlendNone));
    texture->setView(view);
    blank = false;
    content = name;
}

// Clearing a layer that already holds only the colour changes nothing.
void RenderLayer::clear(const sf::Color& colour)
{
    opaque = created && colour.a == 255;
    if (!created) {
        content = 0;
        return;
    }
    if (content != 0) {
        clearPending = true;
        heldContent = content;
    } else if (!(blank && blankColour == colour)) {
        texture->clear(colour);
        clearPending = false;
    }
    blank = true;
    blankColour = colour;
    content = 0;
}

void RenderLayer::settle() const
{
    if (clearPending) {
        clearPending = false;
        texture->clear(blankColour);
    }
}

void RenderLayer::display()
{
    if (created) {
        settle();
        texture->display();
    }
}

const sf::Texture& RenderLayer::getTexture() const
{
    settle();
    return texture->getTexture();
}

sf::Vector2f RenderLayer::mapWindowToLayer(sf::Vector2f point) const
{
    if (!created) {
        return point;
    }
    return sprite->getInverseTransform().transformPoint(point);
}

} // namespace zev
