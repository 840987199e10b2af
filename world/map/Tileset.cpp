/*
 * Owns the tiles read from the map's tilesets and the atlases their images are packed into.
 * AddTileset creates tiles; addTile indexes each by gid, in a table for small positive gids and a
 * list for the rest, and find looks wherever that gid belongs. PackAtlases loads each tile's image
 * into the newest atlas, finishing it and starting another when it is full.
 */
#include "world/map/Tileset.h"

#include "core/app/Log.h"
#include "core/media/ResourceLoaders.h"
#include "core/util/TextSizes.h"
#include "world/map/Tile.h"
#include "world/map/TileAtlas.h"

#include <SFML/Graphics/Texture.hpp>

#include <cstdio>

namespace zev {

namespace {

// Reads the alpha byte of each RGBA pixel, four bytes apart.
bool everyPixelOpaque(const sf::Image& image)
{
    const sf::Uint8* pixels = image.getPixelsPtr();
    const size_t count = static_cast<size_t>(image.getSize().x) * image.getSize().y;
    for (size_t i = 0; i < count; ++i) {
        if (pixels[i * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

unsigned Tileset::atlasSide = 0;

Tileset::Tileset() = default;

Tileset::~Tileset()
{
    while (!tiles.empty()) {
        delete tiles.back();
        tiles.pop_back();
    }
    while (!atlases.empty()) {
        delete atlases.back();
        atlases.pop_back();
    }
}

void Tileset::addTileset(const char* directory, const json_t* tileset)
{
    const json_int_t firstGid = json_integer_value(json_object_get(tileset, "firstgid"));
    size_t index;
    const json_t* tile;
    json_array_foreach(json_object_get(tileset, "tiles"), index, tile)
    {
        const char* image = json_string_value(json_object_get(tile, "image"));
        char path[pathSize];
        std::snprintf(path, sizeof(path), "%s/%s", directory, image != nullptr ? image : "");
        // Unsigned sums wrap instead of overflowing on hostile numbers.
        const uint64_t gid =
            static_cast<uint64_t>(firstGid) + static_cast<uint64_t>(json_integer_value(json_object_get(tile, "id")));
        // With firstgid 1 and id 4 the tile's gid is 5.
        addTile(new Tile(path, static_cast<int64_t>(gid)));
    }
}

void Tileset::addTile(Tile* tile)
{
    tiles.push_back(tile);
    // Gid 0, negatives and anything from indexLimit up go to the list; 70000, for one, is found by
    // a linear search.
    if (tile->gid <= 0 || tile->gid >= indexLimit) {
        unindexed.push_back(tile);
        return;
    }
    const size_t gid = static_cast<size_t>(tile->gid);
    if (gid >= byGid.size()) {
        byGid.resize(gid + 1, nullptr);
    }
    // A duplicate gid keeps the first tile in the table; the later one is still owned through
    // tiles but never found.
    if (byGid[gid] == nullptr) {
        byGid[gid] = tile;
    }
}

void Tileset::packAtlases()
{
    const unsigned side = atlasSide > 0 ? atlasSide : sf::Texture::getMaximumSize();
    for (Tile* tile : tiles) {
        packTile(tile, side);
    }
    // The last atlas is finished here; earlier ones were finished as they filled.
    if (!atlases.empty()) {
        finishAtlas();
    }
}

// A tile whose image does not load, or is too large for any texture, draws nothing.
void Tileset::packTile(Tile* tile, unsigned side)
{
    sf::Image* image = nullptr;
    loadImage(image, tile->path);
    const sf::Vector2u size = image->getSize();
    if (size.x > side || size.y > side) {
        logger->write(LOG_ERR, "Tile image too large: '%s' (%ux%u)", tile->path, size.x, size.y);
    } else if (size.x > 0 && size.y > 0) {
        // When the newest atlas refuses, it is finished and a fresh one takes the image; an image
        // no larger than side always fits an empty atlas, so the second add goes unchecked.
        if (atlases.empty() || !atlases.back()->add(*image, tile->rect)) {
            if (!atlases.empty()) {
                finishAtlas();
            }
            atlases.push_back(new TileAtlas(side));
            atlases.back()->add(*image, tile->rect);
        }
        // The texture is still empty here; finishAtlas loads it later and clears this pointer if
        // that fails.
        tile->atlas = &atlases.back()->getTexture();
        tile->opaque = everyPixelOpaque(*image);
    }
    delete image;
}

void Tileset::finishAtlas()
{
    TileAtlas* atlas = atlases.back();
    if (atlas->finish()) {
        return;
    }
    logger->write(LOG_ERR, "Error creating a tile atlas");
    for (Tile* tile : tiles) {
        if (tile->atlas == &atlas->getTexture()) {
            tile->atlas = nullptr;
            tile->opaque = false;
        }
    }
}

Tile* Tileset::find(int64_t gid) const
{
    if (gid == 0) {
        return nullptr;
    }
    if (gid > 0 && gid < indexLimit) {
        return static_cast<size_t>(gid) < byGid.size() ? byGid[static_cast<size_t>(gid)] : nullptr;
    }
    for (Tile* tile : unindexed) {
        if (tile->gid == gid) {
            return tile;
        }
    }
    return nullptr;
}

} // namespace zev
