#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

namespace zev::test {

// The window's pixels as the X server shows them, read from the server
// rather than from OpenGL; empty when they cannot be read.
sf::Image shownPixels(const sf::Window& window);

} // namespace zev::test
