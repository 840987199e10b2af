/*
 * Plays short sounds from shared buffers: play only queues a buffer. Each update drops repeats,
 * starts one sound per queued buffer at the set volume, and deletes sounds that have stopped.
 */
#include "core/media/SoundPlayer.h"

#include "core/app/Settings.h"

#include <algorithm>

namespace zev {

SoundPlayer* soundPlayer = nullptr;

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    while (!playing.empty()) {
        delete playing.back();
        playing.pop_back();
    }
}

void SoundPlayer::play(const sf::SoundBuffer* buffer)
{
    if (buffer != nullptr) {
        queue.push_back(buffer);
    }
}

void SoundPlayer::update()
{
    removeQueuedRepeats();
    startQueued();
    deleteFinished();
}

void SoundPlayer::startQueued()
{
    while (!queue.empty()) {
        // The player owns and later deletes each sound; buffers are never deleted here.
        sf::Sound* sound = new sf::Sound(*queue.back());
        sound->setVolume(static_cast<float>(settings->soundVolume()));
        sound->play();
        playing.push_back(sound);
        queue.pop_back();
    }
}

void SoundPlayer::reloadVolume()
{
}

// Many enemies dying in one frame with the same sound make one sound.
void SoundPlayer::removeQueuedRepeats()
{
    std::sort(queue.begin(), queue.end(), std::less<const sf::SoundBuffer*>());
    // Sorting puts copies of a buffer side by side so unique can drop them.
    queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
}

void SoundPlayer::deleteFinished()
{
    size_t i = 0;
    while (i < playing.size()) {
        if (playing[i]->getStatus() == sf::Sound::Stopped) {
            delete playing[i];
            // No increment after an erase: the next sound has moved into i.
            playing.erase(playing.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

} // namespace zev
