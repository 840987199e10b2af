#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <utility>
#include <vector>

namespace zev::test {

// Game data and player files for the main menu's tests, laid out in the
// working directory over a copy of the shipped data (copyGameData).

// A copy of the English translation under `name`, labelled `label` (UTF-8),
// with some of its tokens (dotted paths under "Tokens") worded anew.
void addTranslation(const std::string& name, const std::string& label,
                    const std::vector<std::pair<std::string, std::string>>& tokens);

// The theme "Flat": an opaque box of `flatBoxFill` without rounded corners,
// `flatBoxBorder` for the marks and bars, white text.
extern const sf::Color flatBoxFill;
extern const sf::Color flatBoxBorder;
void addFlatTheme();

// Replaces a picture of the data (a path under data/base) by one flat colour.
void writeFlatPicture(const std::string& path, unsigned width, unsigned height, const sf::Color& colour);

} // namespace zev::test
