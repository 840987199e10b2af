#pragma once

#include <SFML/System/String.hpp>

namespace zev {

// A statistics line: a caption shown on the left and its value on the right.
class TextPair {
public:
    TextPair(const sf::String& caption, const sf::String& value);

    sf::String caption;
    sf::String value;
};

} // namespace zev
