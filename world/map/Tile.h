#pragma once

#include "core/util/TextSizes.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>

namespace zev {

// One tile of a tileset. Its image file is read into one of the tileset's
// atlases when the map loads, so every tile of a layer draws in one go.
class Tile {
public:
    Tile(const char* path, int64_t gid);

    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // The image file, as the map names it.
    char path[pathSize];
    // The tileset's "firstgid" plus the tile's "id". Kept in 64 bits so that
    // no "firstgid" can wrap onto another tile's number.
    int64_t gid;
    // Not owned: the atlas holding the image, null when it did not load.
    const sf::Texture* atlas;
    // The image's pixels in the atlas.
    sf::IntRect rect;
    // Every pixel of the image is opaque.
    bool opaque;
};

} // namespace zev
