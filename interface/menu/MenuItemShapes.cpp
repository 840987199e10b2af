#include "interface/menu/MenuItemShapes.h"

#include "core/text/MenuStyle.h"
#include "core/text/TextDrawing.h"

#include <algorithm>

namespace zev {

float menuLineSpacing(const MenuStyle& style)
{
    return style.text != nullptr ? static_cast<float>(lineSpacing(*style.text)) : 0.0f;
}

sf::Vector2f insetSize(const sf::Vector2f& size, float inset)
{
    return sf::Vector2f(std::max(size.x - 2.0f * inset, 0.0f), std::max(size.y - 2.0f * inset, 0.0f));
}

// Without a theme both take the plain defaults of the text and box styles.
void applyFrameColours(const MenuStyle& style, sf::RectangleShape& frame, sf::RectangleShape& mark)
{
    frame.setOutlineColor(style.text != nullptr ? style.text->colour : FontStyle().colour);
    mark.setFillColor(style.box != nullptr ? style.box->border : BoxStyle().border);
}

} // namespace zev
