#pragma once

#include "core/content/DataContent.h"
#include "core/util/EnumEntry.h"

#include <jansson.h>

namespace zev {

class DataSheet;

enum ItemCategoryValue { ITEM_MISC = 0, ITEM_KEY = 1, ITEM_FRESHENER = 2, ITEM_GAME = 3 };

extern const EnumEntry ItemCategory[];

// A collectable, section "Game.Item".
class DataItem : public DataContent {
public:
    explicit DataItem(const json_t* value);

    DataSheet* sheet = nullptr;
    ItemCategoryValue category = ITEM_MISC;
    // The save-game flag that marks the item as found.
    char flag[nameSize] = {};
};

} // namespace zev
