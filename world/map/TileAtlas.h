#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <utility>
#include <vector>

namespace zev {

// Tile images side by side in one texture, in rows filled left to right in
// the order added; a draw per texture costs far more than its pixels.
class TileAtlas {
public:
    // Rows are this wide unless one image is wider, and never wider than `side`.
    static constexpr unsigned rowWidth = 1024;

    // No side of the texture will pass `side`.
    explicit TileAtlas(unsigned side);

    TileAtlas(const TileAtlas&) = delete;
    TileAtlas& operator=(const TileAtlas&) = delete;

    // The image's place in the texture; false, and nothing added, when it
    // does not fit any more. An image larger than `side` never fits.
    bool add(const sf::Image& image, sf::IntRect& place);
    // Puts the images added so far into the texture; false when it could not be made.
    bool finish();
    const sf::Texture& getTexture() const { return texture; }

private:
    unsigned side;
    // The top-left corner of the free part of the current row, and its height so far.
    sf::Vector2u next;
    unsigned rowHeight;
    // The size of the texture holding every image so far.
    sf::Vector2u used;
    // Kept until finish.
    std::vector<std::pair<sf::Image, sf::Vector2u>> images;
    sf::Texture texture;
};

} // namespace zev
