/*
 * Owns one font filled in by loadFont and deleted with the record.
 */
#include "core/content/DataFont.h"

#include "core/media/ResourceLoaders.h"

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
