#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// One image file as a texture and a sprite showing all of it.
class Picture {
public:
    Picture(const char* path, bool repeated, bool centred);
    ~Picture();

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    sf::Texture* texture;
    sf::Sprite* sprite;
    sf::Vector2f size;
};

} // namespace zev
