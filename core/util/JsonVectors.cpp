/*
 * Reads members of jansson objects into SFML vectors and rectangles; the centre is computed from
 * the rectangle read, so it takes the same four members.
 */
#include "core/util/JsonVectors.h"

namespace zev {

namespace {

float memberNumber(const json_t* object, const char* key)
{
    return static_cast<float>(json_number_value(json_object_get(object, key)));
}

int memberInteger(const json_t* object, const char* key)
{
    // json_integer_value gives 0 for a real, so a member written as 1.5 reads as 0 here, while
    // memberNumber accepts both kinds.
    return static_cast<int>(json_integer_value(json_object_get(object, key)));
}

} // namespace

sf::Vector2f json_get_vector2f(const json_t* object, const char* xKey, const char* yKey)
{
    return sf::Vector2f(memberNumber(object, xKey), memberNumber(object, yKey));
}

sf::Vector2i json_get_vector2i(const json_t* object, const char* xKey, const char* yKey)
{
    return sf::Vector2i(memberInteger(object, xKey), memberInteger(object, yKey));
}

sf::FloatRect json_get_rect(const json_t* object)
{
    return sf::FloatRect(memberNumber(object, "x"), memberNumber(object, "y"), memberNumber(object, "width"),
                         memberNumber(object, "height"));
}

sf::Vector2f json_get_rect_center(const json_t* object)
{
    const sf::FloatRect rect = json_get_rect(object);
    return sf::Vector2f(rect.left + rect.width / 2, rect.top + rect.height / 2);
}

} // namespace zev
