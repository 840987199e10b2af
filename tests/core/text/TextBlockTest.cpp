/*
 * Tests the text layout and drawing helpers with the DejaVu Sans font and a real display.
 * TextBlock splits a string into words and wraps them into lines. It wraps at the width set by
 * setWidth and turns "^" markers into empty lines. Its line height is the font spacing plus 5. The
 * drawing tests render onto an sf::RenderTexture or a screen layer, copy it to an image, and scan
 * the pixels for ink.
 */
#include "core/text/TextBlock.h"

#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextPair.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zev {
namespace {

const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests that need a display are skipped when there is none.
        ORBISCA_REQUIRE_DISPLAY();
        font = std::make_unique<sf::Font>();
        // The font must be on disk at the fixed path, or SetUp fails before any test body runs.
        ASSERT_TRUE(font->loadFromFile(dejaVu));
        style.font = font.get();
        style.size = 20;
        style.colour = sf::Color::Yellow;
    }

    // Width is measured with an sf::Text's local bounds at the style's size, which is how the wrap
    // widths below are chosen.
    float widthOf(const std::string& text) const
    {
        sf::Text measure(text, *font, style.size);
        return measure.getLocalBounds().width;
    }

    static std::vector<std::string> linesOf(const TextBlock& block)
    {
        std::vector<std::string> lines;
        for (const sf::String& line : block.lines) {
            lines.push_back(line.toAnsiString());
        }
        return lines;
    }

    std::unique_ptr<sf::Font> font;
    FontStyle style;
};

using Lines = std::vector<std::string>;

TEST_F(TextBlockTest, WrapsWordsAndMarksParagraphs)
{
    TextBlock block(style);
    // The width is one pixel wider than the wider of the two-word pairs. So each pair fits on a
    // line, but no three words do.
    block.setWidth(std::max(widthOf("alpha beta"), widthOf("gamma delta")) + 1.0f);
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"one ^ two",                   {"one", "", "two"}                 },
        {"alpha beta gamma delta",      {"alpha beta", "gamma delta"}      },
        {"alpha beta ^ ^ gamma",        {"alpha beta", "", "", "", "gamma"}},
        {"^ alpha",                     {"^ alpha"}                        },
 // Two blanks make an empty word; the line keeps both blanks.
        {"alpha  beta",                 {"alpha  beta"}                    },
        {"alpha ",                      {"alpha"}                          },
        {"incomprehensibilities alpha", {"incomprehensibilities", "alpha"} },
        {"",                            {}                                 },
    };
    // A " ^ " gives an empty line between paragraphs. A leading "^" stays as text. A trailing
    // blank is dropped. A word wider than the line stands alone and is not split. Empty text gives
    // no lines at all.
    for (const auto& c : cases) {
        block.setString(c.text);
        EXPECT_EQ(linesOf(block), c.lines) << c.text;
    }
}

TEST_F(TextBlockTest, ZeroWidthPutsEveryWordOnItsOwnLine)
{
    TextBlock block(style);
    block.setString("red green blue");
    EXPECT_EQ(linesOf(block), (Lines{"red", "green", "blue"}));
    // The words are kept after layout, so setWidth can lay them out again without a new setString.
    ASSERT_EQ(block.words.size(), 3u);
    block.setWidth(1000.0f);
    EXPECT_EQ(linesOf(block), (Lines{"red green blue"}));
}

TEST_F(TextBlockTest, LineHeightIsTheFontSpacingPlusFive)
{
    // lineSpacing is the font's spacing truncated to an int. With no font it is 0.
    const int spacing = lineSpacing(style);
    EXPECT_EQ(spacing, static_cast<int>(font->getLineSpacing(20)));
    EXPECT_GT(spacing, 0);
    FontStyle noFont;
    EXPECT_EQ(lineSpacing(noFont), 0);

    TextBlock block(style);
    block.setPosition(sf::Vector2f(10, 100));
    block.setWidth(400);
    block.setString("one ^ two");
    EXPECT_FLOAT_EQ(block.lineHeight, spacing + 5.0f);
    // "one ^ two" makes three lines, so the block is three line heights tall.
    EXPECT_FLOAT_EQ(block.getHeight(), 3 * (spacing + 5.0f));
    EXPECT_FLOAT_EQ(block.getLineY(2), 100 + 2 * (spacing + 5.0f));
    EXPECT_EQ(block.colour, sf::Color::Yellow);
}

TEST_F(TextBlockTest, AlignmentWithinAWidth)
{
    sf::Text text("Menu", *font, 20);
    const float width = text.getLocalBounds().width;
    EXPECT_FLOAT_EQ(alignTextX(text, ALIGN_LEFT, 50, 300), 50);
    // Centring adds half the free space: x + (300 - width) / 2.
    EXPECT_FLOAT_EQ(alignTextX(text, ALIGN_CENTRE, 50, 300), 50 + (300 - width) / 2);
    EXPECT_FLOAT_EQ(alignTextX(text, ALIGN_RIGHT, 50, 300), 350 - width);
    // An unknown alignment value gives 0, not the left edge of 50.
    EXPECT_FLOAT_EQ(alignTextX(text, 3, 50, 300), 0);
}

// Ink of a right-aligned caption ends at the band's right edge; a left one starts at its left.
TEST_F(TextBlockTest, DrawsAlignedLinesOnATarget)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(400, 60));
    const TextPair pair("Deaths", "12");
    sf::Text text;
    text.setFont(*font);
    text.setCharacterSize(20);
    text.setFillColor(sf::Color::White);
    target.clear(sf::Color::Black);
    // The band runs from x 100 and is 200 wide. The caption starts at its left edge and the value
    // ends at its right edge, at 300.
    drawTextOnTarget(text, pair.caption, ALIGN_LEFT, target, 100, 10, 200);
    drawTextOnTarget(text, pair.value, ALIGN_RIGHT, target, 100, 10, 200);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    int left = 400;
    int right = -1;
    // White text on black: any pixel with red above 128 counts as ink, and the scan keeps its
    // leftmost and rightmost columns.
    for (unsigned y = 0; y < 60; ++y) {
        for (unsigned x = 0; x < 400; ++x) {
            if (image.getPixel(x, y).r > 128) {
                left = std::min(left, static_cast<int>(x));
                right = std::max(right, static_cast<int>(x));
            }
        }
    }
    // Three pixels of slack, since glyph ink does not start exactly where the pen is placed.
    EXPECT_NEAR(left, 100, 3);
    EXPECT_NEAR(right, 300, 3);
}

TEST_F(TextBlockTest, DrawsItsLinesOnAScreenLayer)
{
    // Only the log and screen services start, and the screen creates its layers so the block can
    // draw to the interface layer.
    test::Services services(test::only({test::SERVICE_LOG, test::SERVICE_SCREEN}).logLevel(LOG_INFO).createLayers());
    screen->clear();
    TextBlock block(style);
    block.setPosition(sf::Vector2f(20, 40));
    block.setWidth(400);
    block.setString("first ^ third");
    block.draw();
    block.drawLine(7, sf::Color::Red);
    RenderLayer* layer = screen->getLayer(Screen::interfaceLayer);
    layer->display();
    const sf::Image image = layer->getTexture().copyToImage();
    // Ink in the rows of lines 0 and 2 only.
    std::vector<bool> inked(3, false);
    // For each laid-out line, scan its rows over the first 300 columns and stop at the first pixel
    // that is not fully clear.
    for (unsigned line = 0; line < 3; ++line) {
        const unsigned top = static_cast<unsigned>(block.getLineY(line));
        for (unsigned y = top; y < top + static_cast<unsigned>(block.lineHeight) && !inked[line]; ++y) {
            for (unsigned x = 0; x < 300; ++x) {
                if (image.getPixel(x, y).a > 0) {
                    inked[line] = true;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(inked, (std::vector<bool>{true, false, true}));
}

TEST(TextBlockWithoutFont, LaysOutWithoutMeasuring)
{
    ORBISCA_REQUIRE_DISPLAY();
    FontStyle noFont;
    TextBlock block(noFont);
    block.setString("a b ^ c");
    EXPECT_EQ(block.lines.size(), 3u);
    // With no font the spacing is 0, so the height is just the added 5. Three lines for "a b ^ c"
    // show that words are not broken onto lines by width here.
    EXPECT_FLOAT_EQ(block.lineHeight, 5.0f);
}

} // namespace
} // namespace zev
