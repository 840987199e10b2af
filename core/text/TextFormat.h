#pragma once

#include <SFML/System/String.hpp>

#include <string>

namespace zev {

// Texts made for display; they need SFML's strings but nothing that draws.

// "mm:ss.mmm", with hours in front only when there are any.
sf::String formatTime(float seconds);
// Whole percent, truncated; 100% of nothing.
sf::String formatPercent(int part, int whole);

// UTF-8 texts of the game data as SFML strings
sf::String toSfString(const std::string& text);
sf::String toSfString(const char* text);

} // namespace zev
