#pragma once

#include "core/text/BoxStyle.h"

#include <SFML/Graphics/Text.hpp>

#include <vector>

namespace zev {

class TextPair;

// What the panels share of the theme's menu look.

// The menu text's line spacing + 5; 5 without a theme.
float menuLineHeight();
// The menu text's size, font and colour; without a theme the text keeps no
// font and draws nothing.
void applyMenuText(sf::Text& text);
// The theme's box look, or a plain one without a theme.
BoxStyle menuBoxStyle();

// A caption left-aligned and its value right-aligned within one band of the
// interface layer.
void drawTextPair(sf::Text& text, const TextPair& pair, float x, float y, float width);
void deleteTextPairs(std::vector<TextPair*>& lines);

} // namespace zev
