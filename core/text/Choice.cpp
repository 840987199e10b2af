/*
 * Builds one option from a JSON row. It keeps the row's Value node unowned, reads the Token flag
 * and copies Name, cut to fit.
 */
#include "core/text/Choice.h"

#include "core/util/StringHelpers.h"

namespace zev {

Choice::Choice(json_t* row)
    : value(json_object_get(row, "Value"))
    , token(json_is_true(json_object_get(row, "Token")))
{
    copyText(name, sizeof(name), json_string_value(json_object_get(row, "Name")));
}

Choice::~Choice()
{
}

} // namespace zev
