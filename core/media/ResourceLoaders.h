#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace zev {

// Each loader puts a new object into the slot before loading, so the slot
// always holds one: a failed load logs and leaves it empty.
void loadFont(sf::Font*& slot, const char* path);
void loadSound(sf::SoundBuffer*& slot, const char* path);
void loadImage(sf::Image*& slot, const char* path);
void loadTexture(sf::Texture*& slot, const char* path);

} // namespace zev
