#pragma once

#include "core/content/DataContent.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <jansson.h>

namespace zev {

// A sound effect; the entry is the sound file's path.
class DataSound : public DataContent {
public:
    explicit DataSound(const json_t* entry);
    ~DataSound() override;

    // Null without a sound device.
    sf::SoundBuffer* buffer;
};

// Plays a record's sound; a missing record plays nothing.
void playSound(const DataSound* sound);

} // namespace zev
