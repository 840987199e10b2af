#include "core/media/AudioDevice.h"

#include "core/app/Log.h"

#include <AL/alc.h>

namespace zev {

bool AudioDevice::asked = false;
bool AudioDevice::present = false;

void AudioDevice::open()
{
    if (!available()) {
        logger->write(LOG_WARN, "No sound device: the game plays without sound");
    }
}

bool AudioDevice::available()
{
    if (!asked) {
        present = probe();
        asked = true;
    }
    return present;
}

// What SFML needs to play: the default device and a context on it. Both are
// let go at once; SFML opens its own with its first sound object.
bool AudioDevice::probe()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context != nullptr) {
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return context != nullptr;
}

} // namespace zev
