#pragma once

#include <SFML/Graphics/Color.hpp>
#include <jansson.h>

#include <cstddef>

namespace zev {

// Readers of a content entry's members by dotted path. A missing member or
// one of another type gives null, 0, false or opaque black.
const char* readText(const json_t* entry, const char* path);
float readNumber(const json_t* entry, const char* path);
int readInteger(const json_t* entry, const char* path);
bool readFlag(const json_t* entry, const char* path);
sf::Color readColour(const json_t* entry, const char* path);

// Copies a text into a fixed array, cut to fit; no text gives an empty one.
void copyText(char* target, size_t size, const char* text);

} // namespace zev
