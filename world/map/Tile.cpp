#include "world/map/Tile.h"

#include "core/media/Picture.h"

namespace zev {

Tile::Tile(const char* path, int64_t gid)
    : image(new Picture(path, false, false))
    , gid(gid)
{
}

Tile::~Tile()
{
    delete image;
}

} // namespace zev
