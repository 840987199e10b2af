#pragma once

#include "core/app/Timer.h"
#include "core/util/TextSizes.h"

#include <SFML/Audio/Music.hpp>

namespace zev {

// Streams one music track at a time; a new track may fade in.
class MusicPlayer {
public:
    static constexpr float fadeTime = 3.0f;

    MusicPlayer();
    ~MusicPlayer();

    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // A request for the track that is already on changes nothing.
    void play(const char* file, bool loop, bool fadeIn);
    void update();
    void applyVolume();
    void reloadVolume();

    Timer fade;
    // Null without a sound device.
    sf::Music* music;
    int volume;
    char path[pathSize];

private:
    // Streams the new track from `path`.
    void start(bool loop);
};

extern MusicPlayer* musicPlayer;

} // namespace zev
