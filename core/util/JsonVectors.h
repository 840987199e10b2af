#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <jansson.h>

namespace zev {

// Vectors and rectangles of JSON objects: a missing or mistyped member reads as 0.
sf::Vector2f json_get_vector2f(const json_t* object, const char* xKey, const char* yKey);
sf::Vector2i json_get_vector2i(const json_t* object, const char* xKey, const char* yKey);
// The members "x", "y", "width" and "height", as Tiled writes them.
sf::FloatRect json_get_rect(const json_t* object);
sf::Vector2f json_get_rect_center(const json_t* object);

} // namespace zev
