/*
 * Looks values and names up in tables that end with a null-named row, scanning linearly from the
 * first row.
 */
#include "core/util/EnumEntry.h"

#include <cstring>

namespace zev {

int enumFromName(const char* name, const EnumEntry* table)
{
    if (name == nullptr) {
        return 0;
    }
    const EnumEntry* row = table;
    for (; row->name != nullptr; ++row) {
        if (std::strcmp(row->name, name) == 0) {
            return row->value;
        }
    }
    // The loop stops on the end row, so its value is the fallback: with rows {1,"a"}, {2,"b"},
    // {0,null}, the name "c" gives 0.
    return row->value;
}

const char* enumToName(int value, const EnumEntry* table)
{
    for (const EnumEntry* row = table; row->name != nullptr; ++row) {
        if (row->value == value) {
            return row->name;
        }
    }
    return nullptr;
}

bool enumHasValue(int value, const EnumEntry* table)
{
    return enumToName(value, table) != nullptr;
}

} // namespace zev
