#pragma once

#include <cstddef>
#include <string>

namespace zev {

// Plain string helpers: nothing here needs SFML, so the data loader and the
// content readers can use them.

// Copies a text into a fixed array, cut to fit; no text gives an empty one.
void copyText(char* target, size_t size, const char* text);
bool startsWith(const char* text, const char* prefix);
// Letters and digits only, at most 127 of them: record, entry and flag names.
bool isValidName(const char* text);
// "#" and 6 or 8 hexadecimal digits.
bool isColorString(const char* text);

// UTF-8
std::string::const_iterator utf8Next(std::string::const_iterator it, std::string::const_iterator end);
size_t utf8Length(const std::string& text);

} // namespace zev
