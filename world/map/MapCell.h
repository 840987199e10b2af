#pragma once

#include "core/util/EnumEntry.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class Tile;
class TileBatch;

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
    // Its tiles at the cell's pixel position: back and wall tiles into the
    // batch behind the characters, block and decor tiles into the one in front.
    void addTiles(const sf::Vector2f& position, TileBatch& behind, TileBatch& inFront) const;
    // An opaque back or wall tile fills the whole cell of that size.
    bool isFilledBehind(const sf::Vector2i& cellSize) const;

    // Not owned: the tileset owns the tiles.
    Tile* tiles[layerCount];
};

} // namespace zev
