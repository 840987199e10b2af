#pragma once

#include "core/text/BoxStyle.h"
#include "core/text/FontStyle.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/String.hpp>

namespace zev {

// What the menu widget takes from the current theme; everything but the
// selector text is borrowed from the theme record.
struct MenuStyle {
    FontStyle* text = nullptr;
    BoxStyle* box = nullptr;
    sf::String selector;
    const sf::SoundBuffer* back = nullptr;
    const sf::SoundBuffer* blip = nullptr;
    const sf::SoundBuffer* pick = nullptr;
};

} // namespace zev
