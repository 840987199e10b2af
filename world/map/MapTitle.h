#pragma once

#include "core/app/Timer.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/String.hpp>

namespace zev {

// The level's name in large outlined letters at the top of the screen when
// play starts: opaque for a second of play, then fading out over the next.
class MapTitle {
public:
    static constexpr float showTime = 2.f;
    static constexpr float top = 50.f;
    static constexpr float outline = 3.f;
    // The interface layer's size, which the title is drawn into.
    static constexpr unsigned width = 800;
    static constexpr unsigned height = 600;

    // Drawn once into a texture of its own in the credits' font at twice its
    // size; without that font the title shows nothing.
    explicit MapTitle(const sf::String& title);
    ~MapTitle();

    MapTitle(const MapTitle&) = delete;
    MapTitle& operator=(const MapTitle&) = delete;

    // On the game step: a frozen game freezes the fade.
    void update();
    // Nothing while covered.
    void draw();
    // Something is shown over the level (a menu, a panel, a message), which
    // the title would show through.
    void setCovered(bool value);

    Timer timer;
    sf::RenderTexture* texture;
    sf::Sprite* sprite;
    bool covered;
};

} // namespace zev
