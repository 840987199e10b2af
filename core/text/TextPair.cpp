/*
 * Stores a caption and its value, copying both strings.
 */
#include "core/text/TextPair.h"

namespace zev {

TextPair::TextPair(const sf::String& caption, const sf::String& value)
    : caption(caption)
    , value(value)
{
}

} // namespace zev
