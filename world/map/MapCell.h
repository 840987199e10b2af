#pragma once

#include "core/util/EnumEntry.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class Tile;

// Read from a tile layer's "name"; an unknown name is wall, a missing one back.
enum TileLayerValue : int { TILE_BACK = 0, TILE_WALL = 1, TILE_BLOCK = 2, TILE_DECOR = 3 };

extern const EnumEntry TileLayer[];

// One cell of the map: a tile (or none) on each of the four tile layers.
class MapCell {
public:
    static constexpr int layerCount = 4;

    MapCell();

    // A layer outside the four changes nothing.
    void setTile(Tile* tile, int layer);
    // Back and wall tiles behind the characters, block and decor tiles in front.
    void draw(const sf::Vector2f& position) const;
    static void drawTile(const Tile* tile, int screenLayer, const sf::Vector2f& position);

    // Not owned: the tileset owns the tiles.
    Tile* tiles[layerCount];
};

} // namespace zev
