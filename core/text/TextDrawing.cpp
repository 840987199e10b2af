/*
 * Places and draws single lines of text. alignTextX computes the left edge for an alignment. The
 * two draw functions set the string, position it and draw it either on a layer of the game screen
 * or on any render target. lineSpacing and parseColor turn a font style and a colour text into
 * numbers.
 */
#include "core/text/TextDrawing.h"

#include "core/app/Screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zev {

namespace {

void placeText(sf::Text& text, const sf::String& string, int align, float x, float y, float width)
{
    text.setString(string);
    text.setPosition(alignTextX(text, align, x, width), y);
}

} // namespace

float alignTextX(const sf::Text& text, int align, float x, float width)
{
    const float textWidth = text.getLocalBounds().width;
    // With x 100, width 200 and a text 50 wide: left gives 100, centre 175 and right 250. Any
    // other value gives 0.
    switch (align) {
    case ALIGN_LEFT:
        return x;
    case ALIGN_CENTRE:
        return x + (width - textWidth) / 2.0f;
    case ALIGN_RIGHT:
        return x + width - textWidth;
    default:
        return 0.0f;
    }
}

void drawTextOnLayer(sf::Text& text, const sf::String& string, int align, int layer, float x, float y, float width)
{
    placeText(text, string, align, x, y, width);
    screen->draw(text, layer, SHADING_PLAIN);
}

void drawTextOnTarget(sf::Text& text, const sf::String& string, int align, sf::RenderTarget& target, float x, float y,
                      float width)
{
    placeText(text, string, align, x, y, width);
    target.draw(text, sf::RenderStates::Default);
}

int lineSpacing(const FontStyle& style)
{
    // A style without a font has spacing 0. Otherwise the font's float spacing is cut to an int.
    if (style.font == nullptr) {
        return 0;
    }
    return static_cast<int>(style.font->getLineSpacing(style.size));
}

sf::Color parseColor(const char* text)
{
    sf::Color colour(0, 0, 0, 255);
    if (text == nullptr) {
        return colour;
    }
    // "#ff8000" reads as 255, 128 and 0, with alpha left at 255. Other lengths read a fourth pair
    // for alpha. Channels that sscanf cannot read keep 0, and alpha keeps 255.
    if (std::strlen(text) == 7) {
        std::sscanf(text, "#%02hhx%02hhx%02hhx", &colour.r, &colour.g, &colour.b);
    } else {
        std::sscanf(text, "#%02hhx%02hhx%02hhx%02hhx", &colour.r, &colour.g, &colour.b, &colour.a);
    }
    return colour;
}

} // namespace zev
