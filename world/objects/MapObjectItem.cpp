#include "world/objects/MapObjectItem.h"

#include "core/content/DataItem.h"
#include "core/content/Database.h"

namespace zev {

MapObjectItem::MapObjectItem(WorldHost* world, const json_t* object)
    : MapObjectPickup(world, object)
    , item(database->getItem(nameOf(object)))
{
    setSpriteFromSheet(item != nullptr ? item->sheet : nullptr);
}

// An item without its record is taken, but sets no flag.
void MapObjectItem::onTouch()
{
    if (active) {
        take(item != nullptr ? item->flag : nullptr, false);
    }
}

} // namespace zev
