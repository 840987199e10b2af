#include "world/map/TileAtlas.h"

#include <algorithm>

namespace zev {

TileAtlas::TileAtlas(unsigned side)
    : side(side)
    , next(0, 0)
    , rowHeight(0)
    , used(0, 0)
{
}

bool TileAtlas::add(const sf::Image& image, sf::IntRect& place)
{
    const sf::Vector2u size = image.getSize();
    if (size.x > side || size.y > side) {
        return false;
    }
    sf::Vector2u at = next;
    // A row begun is closed by the first image that would pass its width.
    if (at.x > 0 && at.x + size.x > std::min(rowWidth, side)) {
        at = sf::Vector2u(0, at.y + rowHeight);
    }
    if (at.y + size.y > side) {
        return false;
    }
    if (at.x == 0) {
        rowHeight = 0;
    }
    images.emplace_back(image, at);
    place =
        sf::IntRect(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(size.x), static_cast<int>(size.y));
    next = sf::Vector2u(at.x + size.x, at.y);
    rowHeight = std::max(rowHeight, size.y);
    used = sf::Vector2u(std::max(used.x, at.x + size.x), std::max(used.y, at.y + size.y));
    return true;
}

// Every image's pixels as they are, its alpha not blended with what is below.
bool TileAtlas::finish()
{
    if (used.x == 0 || used.y == 0) {
        images.clear();
        return true;
    }
    sf::Image pixels;
    pixels.create(used.x, used.y, sf::Color::Transparent);
    for (const auto& [image, at] : images) {
        pixels.copy(image, at.x, at.y, sf::IntRect(0, 0, 0, 0), false);
    }
    images.clear();
    // Smoothing belongs to the screen layers, never to single textures.
    texture.setSmooth(false);
    texture.setRepeated(false);
    return texture.loadFromImage(pixels);
}

} // namespace zev
