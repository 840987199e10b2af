/*
 * Holds one cell's four tile slots, sends back and wall tiles to the batch behind and block and
 * decor tiles to the one in front, and tests whether the behind tiles cover the cell.
 */
#include "world/map/MapCell.h"

#include "world/map/Tile.h"
#include "world/map/TileBatch.h"

namespace zev {

const EnumEntry TileLayer[] = {
    {TILE_BACK,  "back" },
    {TILE_WALL,  "wall" },
    {TILE_BLOCK, "block"},
    {TILE_DECOR, "decor"},
    {TILE_WALL,  nullptr},
};

MapCell::MapCell()
    : tiles{}
{
}

void MapCell::setTile(Tile* tile, int layer)
{
    if (layer >= 0 && layer < layerCount) {
        tiles[layer] = tile;
    }
}

void MapCell::addTiles(const sf::Vector2f& position, TileBatch& behind, TileBatch& inFront) const
{
    behind.add(tiles[TILE_BACK], position);
    behind.add(tiles[TILE_WALL], position);
    inFront.add(tiles[TILE_BLOCK], position);
    inFront.add(tiles[TILE_DECOR], position);
}

bool MapCell::isFilledBehind(const sf::Vector2i& cellSize) const
{
    for (const Tile* tile : {tiles[TILE_BACK], tiles[TILE_WALL]}) {
        // A smaller tile leaves pixels see-through: an opaque 16x16 tile fills a 16x16 cell, not a
        // 32x16 one.
        if (tile != nullptr && tile->opaque && tile->rect.width >= cellSize.x && tile->rect.height >= cellSize.y) {
            return true;
        }
    }
    return false;
}

} // namespace zev
