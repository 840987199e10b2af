#include "core/content/DataSound.h"

#include "core/media/ResourceLoaders.h"
#include "core/media/SoundPlayer.h"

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

void playSound(const DataSound* sound)
{
    if (sound != nullptr) {
        soundPlayer->play(sound->buffer);
    }
}

} // namespace zev
