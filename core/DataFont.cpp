/*
 * Holds a font loaded from a JSON string path and deletes it with this object.
 */
#include "core/DataFont.h"

#include "core/ResourceLoaders.h"

namespace zev {

DataFont::DataFont(const json_t* entry)
    : font(nullptr)
{
    loadFont(font, json_string_value(entry));
}

DataFont::~DataFont()
{
    delete font;
}

} // namespace zev
