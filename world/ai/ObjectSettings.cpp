/*
 * Thin readers that look up one member of a named class property on a map object and convert it: a
 * direction through the name table, a number to float, a flag by JSON truth.
 */
#include "world/ai/ObjectSettings.h"

#include "core/util/EnumEntry.h"
#include "core/util/JsonTree.h"

namespace zev {

Direction readDirectionSetting(const json_t* object, const char* className, const char* member)
{
    const json_t* value = json_get_class_property(object, className, member);
    return static_cast<Direction>(enumFromName(json_string_value(value), DirectionNames));
}

float readNumberSetting(const json_t* object, const char* className, const char* member)
{
    // json_number_value accepts integers and reals alike, and the double is narrowed to float.
    return static_cast<float>(json_number_value(json_get_class_property(object, className, member)));
}

bool readFlagSetting(const json_t* object, const char* className, const char* member)
{
    return json_is_true(json_get_class_property(object, className, member));
}

} // namespace zev
