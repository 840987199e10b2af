#pragma once

#include <jansson.h>

#include <cstdint>
#include <vector>

namespace zev {

class Tile;
class TileAtlas;

// Every tile of all the map's tilesets. A lookup by gid finds the first tile
// read with that gid.
class Tileset {
public:
    // Gids below this are found through a table; a hostile "firstgid" only
    // puts its tiles on the slow list instead of sizing the table.
    static constexpr int64_t indexLimit = 1 << 16;
    // The largest side of an atlas; 0 takes the graphics driver's limit.
    // Tests set a small one to see the tiles spread over several.
    static unsigned atlasSide;

    Tileset();
    ~Tileset();

    Tileset(const Tileset&) = delete;
    Tileset& operator=(const Tileset&) = delete;

    // An embedded tileset of separate tile images, paths relative to the
    // map's directory. An external tileset has no "tiles" and adds none.
    void addTileset(const char* directory, const json_t* tileset);
    // Null for gid 0 and for a gid no tile has.
    Tile* find(int64_t gid) const;
    // Reads every tile's image into the atlases, in the order read, a new
    // atlas each time one is full; once, after the last tileset.
    void packAtlases();
    size_t atlasCount() const { return atlases.size(); }

    // Owned, in the order read.
    std::vector<Tile*> tiles;

private:
    void addTile(Tile* tile);
    void packTile(Tile* tile, unsigned side);
    void finishAtlas();

    // Owned; the tiles point into them.
    std::vector<TileAtlas*> atlases;

    // byGid[gid] is the first tile of that gid, for 0 < gid < indexLimit.
    std::vector<Tile*> byGid;
    // Tiles of every other gid, in the order read.
    std::vector<Tile*> unindexed;
};

} // namespace zev
