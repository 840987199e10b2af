/*
 * Starts a text style with no font, black colour and size zero.
 */
#include "core/text/FontStyle.h"

namespace zev {

FontStyle::FontStyle()
    : font(nullptr)
    , colour(sf::Color::Black)
    , size(0)
{
}

FontStyle::~FontStyle()
{
}

} // namespace zev
