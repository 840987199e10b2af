#include "world/map/MapCell.h"

#include "core/app/Screen.h"
#include "core/media/Picture.h"
#include "world/map/Tile.h"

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

void MapCell::draw(const sf::Vector2f& position) const
{
    drawTile(tiles[TILE_BACK], Screen::worldLayer, position);
    drawTile(tiles[TILE_WALL], Screen::worldLayer, position);
    drawTile(tiles[TILE_BLOCK], Screen::frontLayer, position);
    drawTile(tiles[TILE_DECOR], Screen::frontLayer, position);
}

// Tiles share their sprite among all their cells, so the position is set every time.
void MapCell::drawTile(const Tile* tile, int screenLayer, const sf::Vector2f& position)
{
    if (tile == nullptr) {
        return;
    }
    tile->image->sprite->setPosition(position);
    screen->draw(*tile->image->sprite, screenLayer, SHADING_PLAIN);
}

} // namespace zev
