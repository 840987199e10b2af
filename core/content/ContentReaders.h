#pragma once

#include <SFML/Graphics/Color.hpp>
#include <jansson.h>

namespace zev {

// Readers of a data-tree node's members by dotted path. A missing member or
// one of another type gives null, 0, false or opaque black.
const char* readText(const json_t* entry, const char* path);
float readNumber(const json_t* entry, const char* path);
int readInteger(const json_t* entry, const char* path);
bool readFlag(const json_t* entry, const char* path);
sf::Color readColour(const json_t* entry, const char* path);

} // namespace zev
