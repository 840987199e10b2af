/*
 * Owns one picture made from the entry's path, deleted with the record.
 */
#include "core/content/DataSprite.h"

namespace zev {

DataSprite::DataSprite(const json_t* entry)
    : picture(new Picture(json_string_value(entry), false, true))
{
}

DataSprite::~DataSprite()
{
    delete picture;
}

} // namespace zev
