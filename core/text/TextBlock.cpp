/*
 * Lays out a string as word-wrapped lines and draws them one line height apart. Setting the
 * string, width, font or character size reruns layout. Layout splits the content at single spaces
 * into words, then packs them greedily into lines no wider than width, measured with the block's
 * own sf::Text. Colour, align, layer and position only affect drawing, so they do not relayout.
 * Drawing reuses the same sf::Text and sets each line's string before placing it.
 */
#include "core/text/TextBlock.h"

#include "core/text/TextDrawing.h"

namespace zev {

namespace {

// A word equal to this, standing alone between spaces, ends a paragraph.
const sf::String paragraphMark("^");
const sf::String blank(" ");

} // namespace

TextBlock::TextBlock(const FontStyle& style)
    : layer(4)
    , align(ALIGN_LEFT)
    , text(new sf::Text())
    , colour(sf::Color::Black)
    , position(0.0f, 0.0f)
    , lineHeight(0.0f)
    , width(0.0f)
{
    // Content is still empty here, so the layouts that setStyle triggers return at once.
    setStyle(style);
}

TextBlock::~TextBlock()
{
    delete text;
}

void TextBlock::setStyle(const FontStyle& style)
{
    // A style without a font keeps the text unfonted: it measures and draws nothing.
    if (style.font != nullptr) {
        setFont(style.font);
    }
    setColor(style.colour);
    setCharacterSize(style.size);
    // Line height is the font's spacing for the size plus lineGap; a spacing of 20 gives 25.
    setLineHeight(lineSpacing(style));
}

void TextBlock::setString(const sf::String& string)
{
    content = string;
    layout();
}

void TextBlock::setWidth(float value)
{
    width = value;
    layout();
}

void TextBlock::setFont(const sf::Font* font)
{
    if (font != nullptr) {
        text->setFont(*font);
    }
    layout();
}

void TextBlock::setCharacterSize(unsigned int size)
{
    text->setCharacterSize(size);
    layout();
}

void TextBlock::setColor(const sf::Color& value)
{
    colour = value;
}

void TextBlock::setAlign(int value)
{
    align = value;
}

void TextBlock::setLayer(int value)
{
    layer = value;
}

void TextBlock::setPosition(const sf::Vector2f& value)
{
    position = value;
}

void TextBlock::setLineHeight(int spacing)
{
    lineHeight = static_cast<float>(spacing + lineGap);
}

float TextBlock::getHeight() const
{
    // Three lines of height 25 give 75.
    return static_cast<float>(lines.size()) * lineHeight;
}

float TextBlock::getLineY(int index) const
{
    return static_cast<float>(index) * lineHeight + position.y;
}

void TextBlock::drawLine(int index, const sf::Color& lineColour)
{
    // An index out of range draws nothing.
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) {
        return;
    }
    // The colour is set on each call, so one line can be drawn in a colour of its own.
    text->setFillColor(lineColour);
    drawTextOnLayer(*text, lines[index], align, layer, position.x, getLineY(index), width);
}

void TextBlock::draw()
{
    for (size_t i = 0; i < lines.size(); ++i) {
        drawLine(static_cast<int>(i), colour);
    }
}

void TextBlock::layout()
{
    // Both lists are rebuilt from scratch. An empty content leaves no lines, so getHeight gives 0.
    lines.clear();
    words.clear();
    if (content.isEmpty()) {
        return;
    }
    splitWords();
    if (!words.empty()) {
        wrapLines();
    }
}

void TextBlock::splitWords()
{
    std::size_t start = 0;
    while (start < content.getSize()) {
        // "a  b" splits into "a", "" and "b", and the empty word is joined back later, so the
        // double space survives. A trailing space adds no empty word.
        const std::size_t found = content.find(blank, start);
        const std::size_t end = (found == sf::String::InvalidPos) ? content.getSize() : found;
        words.push_back(content.substring(start, end - start));
        if (found == sf::String::InvalidPos) {
            break;
        }
        start = found + 1;
    }
}

void TextBlock::wrapLines()
{
    // The first word always starts the first line, even when it is wider than width.
    sf::String line = words[0];
    for (size_t i = 1; i < words.size(); ++i) {
        const sf::String& word = words[i];
        // The current line and an empty spacer line are pushed, and the mark itself is not shown.
        if (word == paragraphMark) {
            lines.push_back(line);
            lines.push_back(sf::String());
            line.clear();
            continue;
        }
        // With width 100, if "one two" measures 60 it stays; if "one two three" measures 110, "one
        // two" is pushed and "three" starts the next line. With a font and width 0, each word gets
        // its own line.
        if (measure(line + blank + word) > width) {
            lines.push_back(line);
            line.clear();
        }
        // After a break the line is empty, so no leading blank is added.
        if (!line.isEmpty()) {
            line += blank;
        }
        line += word;
    }
    // The last, unfinished line is always kept.
    lines.push_back(line);
}

float TextBlock::measure(const sf::String& line)
{
    // Measuring overwrites the string of text, which is why drawing sets each line's string again
    // before placing it.
    text->setString(line);
    return text->getLocalBounds().width;
}

} // namespace zev
