/*
 * Each reader fetches a member by dotted path and converts it with jansson's typed getter for its
 * result.
 */
#include "core/content/ContentReaders.h"

#include "core/text/TextDrawing.h"
#include "core/util/JsonTree.h"

namespace zev {

const char* readText(const json_t* entry, const char* path)
{
    return json_string_value(json_object_get_branch(entry, path));
}

float readNumber(const json_t* entry, const char* path)
{
    return static_cast<float>(json_number_value(json_object_get_branch(entry, path)));
}

int readInteger(const json_t* entry, const char* path)
{
    // Only a JSON integer counts: 3.0 is a real and reads 0.
    return static_cast<int>(json_integer_value(json_object_get_branch(entry, path)));
}

bool readFlag(const json_t* entry, const char* path)
{
    // Only JSON true counts; the string "true" or 1 reads false.
    return json_is_true(json_object_get_branch(entry, path));
}

sf::Color readColour(const json_t* entry, const char* path)
{
    return parseColor(readText(entry, path));
}

} // namespace zev
