#pragma once

#include "core/text/FontStyle.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

namespace zev {

// Text alignment within a width
enum TextAlign { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// Single lines
float alignTextX(const sf::Text& text, int align, float x, float width);
void drawTextOnLayer(sf::Text& text, const sf::String& string, int align, int layer, float x, float y, float width);
void drawTextOnTarget(sf::Text& text, const sf::String& string, int align, sf::RenderTarget& target, float x, float y,
                      float width);
int lineSpacing(const FontStyle& style);

// Colours of the game data, checked with isColorString
sf::Color parseColor(const char* text);

} // namespace zev
