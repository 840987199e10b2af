#include "world/map/Tileset.h"

#include "core/util/TextSizes.h"
#include "world/map/Tile.h"

#include <cstdio>

namespace zev {

Tileset::Tileset() = default;

Tileset::~Tileset()
{
    while (!tiles.empty()) {
        delete tiles.back();
        tiles.pop_back();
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
        addTile(new Tile(path, static_cast<int64_t>(gid)));
    }
}

void Tileset::addTile(Tile* tile)
{
    tiles.push_back(tile);
    if (tile->gid <= 0 || tile->gid >= indexLimit) {
        unindexed.push_back(tile);
        return;
    }
    const size_t gid = static_cast<size_t>(tile->gid);
    if (gid >= byGid.size()) {
        byGid.resize(gid + 1, nullptr);
    }
    if (byGid[gid] == nullptr) {
        byGid[gid] = tile;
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
