#include "core/content/DataSound.h"

#include "core/media/ResourceLoaders.h"

namespace zev {

DataSound::DataSound(const json_t* entry)
    : buffer(nullptr)
{
    loadSound(buffer, json_string_value(entry));
}

DataSound::~DataSound()
{
    delete buffer;
}

} // namespace zev
