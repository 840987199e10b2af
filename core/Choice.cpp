/*
 * Reads a choice from a JSON row: Value, a Token flag set only by JSON true, and Name, cut to fit
 * or left empty.
 */
#include "core/Choice.h"

#include <cstdio>

namespace zev {

Choice::Choice(json_t* row)
    : value(json_object_get(row, "Value"))
    , token(json_is_true(json_object_get(row, "Token")))
{
    const char* text = json_string_value(json_object_get(row, "Name"));
    std::snprintf(name, sizeof(name), "%s", text != nullptr ? text : "");
}

Choice::~Choice() {}

} // namespace zev
