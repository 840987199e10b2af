/*
 * Declares the wrapped text block. The public fields mirror the setters. Lines and words are
 * rebuilt on each relayout, so values written to them directly last only until the next setString,
 * setWidth, setFont or setCharacterSize.
 */
#pragma once

#include "core/text/FontStyle.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

// Word-wrapped text of several lines. The word "^" ends a paragraph and
// leaves an empty line after it.
class TextBlock {
public:
    explicit TextBlock(const FontStyle& style);
    ~TextBlock();

    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    void setStyle(const FontStyle& style);
    void setString(const sf::String& string);
    void setWidth(float value);
    void setFont(const sf::Font* font);
    void setCharacterSize(unsigned int size);
    void setColor(const sf::Color& value);
    void setAlign(int value);
    void setLayer(int value);
    void setPosition(const sf::Vector2f& value);
    void setLineHeight(int spacing);

    float getHeight() const;
    float getLineY(int index) const;
    void drawLine(int index, const sf::Color& lineColour);
    void draw();

    std::vector<sf::String> lines;
    std::vector<sf::String> words;
    int layer;
    int align;
    // Owned and deleted by the destructor. It is used both to measure words and to draw lines.
    sf::Text* text;
    sf::String content;
    sf::Color colour;
    sf::Vector2f position;
    float lineHeight;
    // The wrap width in pixels, which is also the width that lines are aligned within; 0 until
    // set.
    float width;

private:
    // Pixels added to the font's line spacing to make lineHeight.
    static constexpr int lineGap = 5;

    void layout();
    void splitWords();
    void wrapLines();
    float measure(const sf::String& line);
};

} // namespace zev
