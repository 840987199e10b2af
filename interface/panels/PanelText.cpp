/*
 * Shared helpers that read the theme's menu look from style, and draw or free the caption and
 * value lines the panels build.
 */
#include "interface/panels/PanelText.h"

#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextPair.h"

namespace zev {

namespace {

const float lineGap = 5.0f;

} // namespace

float menuLineHeight()
{
    const FontStyle* text = style->menu.text;
    return (text != nullptr ? static_cast<float>(lineSpacing(*text)) : 0.0f) + lineGap;
}

void applyMenuText(sf::Text& text)
{
    const FontStyle* textStyle = style->menu.text;
    if (textStyle == nullptr || textStyle->font == nullptr) {
        return;
    }
    text.setFont(*textStyle->font);
    text.setCharacterSize(textStyle->size);
    text.setFillColor(textStyle->colour);
}

BoxStyle menuBoxStyle()
{
    return style->menu.box != nullptr ? *style->menu.box : BoxStyle();
}

// Both halves are laid in the same band from x to x + width; a text with no font draws nothing.
void drawTextPair(sf::Text& text, const TextPair& pair, float x, float y, float width)
{
    if (text.getFont() == nullptr) {
        return;
    }
    drawTextOnLayer(text, pair.caption, ALIGN_LEFT, Screen::interfaceLayer, x, y, width);
    drawTextOnLayer(text, pair.value, ALIGN_RIGHT, Screen::interfaceLayer, x, y, width);
}

// Deletes from the back and leaves the vector empty, ready to refill.
void deleteTextPairs(std::vector<TextPair*>& lines)
{
    while (!lines.empty()) {
        delete lines.back();
        lines.pop_back();
    }
}

} // namespace zev
