#pragma once

#include "world/objects/MapObject.h"

namespace zev {

// An arcade cabinet: using it opens the world's cabinet panel.
class MapObjectArcade : public MapObject {
public:
    MapObjectArcade(WorldHost* world, const json_t* object);

    void onTouch() override;
    void onUse() override;
};

} // namespace zev
