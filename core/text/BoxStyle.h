#pragma once

#include <SFML/Graphics/Color.hpp>

namespace zev {

// The look of every frame and box of the interface; a theme holds one.
struct BoxStyle {
    sf::Color fill = sf::Color::Black;
    sf::Color border = sf::Color::Black;
    bool rounded = false;
};

} // namespace zev
