/*
 * Builds an item record from its sheet, category and found flag.
 */
#include "core/content/DataItem.h"

#include "core/content/ContentReaders.h"
#include "core/content/Database.h"
#include "core/util/StringHelpers.h"

namespace zev {

// Listed out of numeric order: game is 3 and freshener 2, since each entry carries its own value.
const EnumEntry ItemCategory[] = {
    {ITEM_MISC,      "misc"     },
    {ITEM_KEY,       "key"      },
    {ITEM_GAME,      "game"     },
    {ITEM_FRESHENER, "freshener"},
    {ITEM_MISC,      nullptr    },
};

DataItem::DataItem(const json_t* value)
{
    sheet = database->getSheet(readText(value, "Sheet"));
    category = static_cast<ItemCategoryValue>(enumFromName(readText(value, "Category"), ItemCategory));
    copyText(flag, sizeof(flag), readText(value, "Flag"));
}

} // namespace zev
