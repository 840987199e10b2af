#include "core/media/MusicPlayer.h"

#include "core/app/Log.h"
#include "core/app/Settings.h"
#include "core/media/AudioDevice.h"
#include "core/util/FileBytes.h"
#include "core/util/StringHelpers.h"

#include <cstring>

namespace zev {

MusicPlayer* musicPlayer = nullptr;

// The fade runs from the start, so the first track of a run always fades in.
// Without a sound device there is no music: the player keeps its track, fade
// and volume all the same, in silence.
MusicPlayer::MusicPlayer()
    : music(AudioDevice::available() ? new sf::Music() : nullptr)
    , volume(0)
    , path{}
{
    fade.set(fadeTime);
    reloadVolume();
}

MusicPlayer::~MusicPlayer()
{
    delete music;
}

void MusicPlayer::play(const char* file, bool loop, bool fadeIn)
{
    if (file == nullptr) {
        file = "";
    }
    if (std::strcmp(file, path) == 0) {
        return;
    }
    copyText(path, sizeof(path), file);
    if (music != nullptr) {
        start(loop);
    }
    if (fadeIn) {
        fade.restart();
    }
    applyVolume();
}

void MusicPlayer::start(bool loop)
{
    music->stop();
    // SFML opens the file itself and would wait on a pipe. A file that does
    // not open leaves the player silent until the next switch.
    if (const char* refusal = notRegularReason(path)) {
        logger->write(LOG_ERR, "Error loading music: '%s' (%s)", path, refusal);
        return;
    }
    if (music->openFromFile(path)) {
        music->setLoop(loop);
        music->play();
    }
}

void MusicPlayer::update()
{
    fade.update(true);
    applyVolume();
}

void MusicPlayer::applyVolume()
{
    if (music == nullptr) {
        return;
    }
    if (fade.isRunning()) {
        music->setVolume(fade.getProgress(false) * static_cast<float>(volume));
    } else {
        music->setVolume(static_cast<float>(volume));
    }
}

void MusicPlayer::reloadVolume()
{
    volume = settings->musicVolume();
}

} // namespace zev
