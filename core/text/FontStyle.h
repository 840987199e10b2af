#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>

namespace zev {

// A theme's text look. The font is borrowed from a font record.
class FontStyle {
public:
    FontStyle();
    ~FontStyle();

    sf::Font* font;
    sf::Color colour;
    unsigned int size;
};

} // namespace zev
