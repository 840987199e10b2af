#include "core/content/DataSound.h"

#include "core/media/AudioDevice.h"
#include "core/media/ResourceLoaders.h"
#include "core/media/SoundPlayer.h"

namespace zev {

// Without a sound device the record keeps no buffer, and the sound player
// ignores an absent one.
DataSound::DataSound(const json_t* entry)
    : buffer(nullptr)
{
    if (AudioDevice::available()) {
        loadSound(buffer, json_string_value(entry));
    }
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
