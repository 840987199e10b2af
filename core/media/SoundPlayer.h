#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <vector>

namespace zev {

// Sound effects: requests of a frame are gathered and each distinct buffer
// starts once at the end of the frame; finished sounds are deleted.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(const sf::SoundBuffer* buffer);
    void update();
    void startQueued();
    // Each sound takes the volume when it starts, so there is nothing to reload.
    void reloadVolume();

    std::vector<sf::Sound*> playing;
    std::vector<const sf::SoundBuffer*> queue;

private:
    void removeQueuedRepeats();
    void deleteFinished();
};

extern SoundPlayer* soundPlayer;

} // namespace zev
