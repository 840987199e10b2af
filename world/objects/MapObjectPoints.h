#pragma once

#include "world/objects/MapObjectPickup.h"

namespace zev {

// A coin: money in the save game. Its sprite is the sheet of its "name".
class MapObjectPoints : public MapObjectPickup {
public:
    MapObjectPoints(WorldHost* world, const json_t* object);

    void onTouch() override;
};

} // namespace zev
