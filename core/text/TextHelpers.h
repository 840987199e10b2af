#pragma once

#include "core/text/FontStyle.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <string>

namespace zev {

// Text alignment within a width
enum TextAlign { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// Single lines
float alignTextX(const sf::Text& text, int align, float x, float width);
void drawTextOnLayer(sf::Text& text, const sf::String& string, int align, int layer, float x, float y, float width);
void drawTextOnTarget(sf::Text& text, const sf::String& string, int align, sf::RenderTarget& target, float x, float y,
                      float width);
int lineSpacing(const FontStyle& style);

// Names and colours of the game data
// Copies a text into a fixed array, cut to fit; no text gives an empty one.
void copyText(char* target, size_t size, const char* text);
bool startsWith(const char* text, const char* prefix);
bool isValidName(const char* text);
bool isColorString(const char* text);
sf::Color parseColor(const char* text);

// Display formats
sf::String formatTime(float seconds);
sf::String formatPercent(int part, int whole);

// UTF-8
std::string::const_iterator utf8Next(std::string::const_iterator it, std::string::const_iterator end);
size_t utf8Length(const std::string& text);
sf::String toSfString(const std::string& text);
sf::String toSfString(const char* text);

} // namespace zev
