#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

struct MenuStyle;

// What the checkbox and slider rows share: a frame one line high drawn in
// the text colour, and a mark inside it in the box's border colour.
constexpr float menuFrameOutline = 2.0f;

// The line spacing of the menu's text style; 0 without a theme.
float menuLineSpacing(const MenuStyle& style);
// A size shrunk by `inset` on every side, never below zero.
sf::Vector2f insetSize(const sf::Vector2f& size, float inset);
void applyFrameColours(const MenuStyle& style, sf::RectangleShape& frame, sf::RectangleShape& mark);

} // namespace zev
