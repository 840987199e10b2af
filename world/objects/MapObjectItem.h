#pragma once

#include "world/objects/MapObjectPickup.h"

namespace zev {

class DataItem;

// A collectable: its "name" is the item record, which gives the sheet and the
// flag that marks it found.
class MapObjectItem : public MapObjectPickup {
public:
    MapObjectItem(WorldHost* world, const json_t* object);

    void onTouch() override;

    DataItem* item;
};

} // namespace zev
