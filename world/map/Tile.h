#pragma once

#include <cstdint>

namespace zev {

class Picture;

// One tile of a tileset, with its own image.
class Tile {
public:
    Tile(const char* path, int64_t gid);
    ~Tile();

    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    Picture* image;
    // The tileset's "firstgid" plus the tile's "id". Kept in 64 bits so that
    // no "firstgid" can wrap onto another tile's number.
    int64_t gid;
};

} // namespace zev
