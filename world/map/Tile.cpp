/*
 * Keeps the gid and a copy of the path, truncated to fit its buffer.
 */
#include "world/map/Tile.h"

#include <cstdio>

namespace zev {

Tile::Tile(const char* path, int64_t gid)
    : gid(gid)
    , atlas(nullptr)
    , rect(0, 0, 0, 0)
    , opaque(false)
{
    std::snprintf(this->path, sizeof(this->path), "%s", path);
}

} // namespace zev
