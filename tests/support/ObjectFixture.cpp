/*
 * Writes the pictures and sounds that the object tests' maps use, each under data/base. Three
 * private painters each fill an sf::Image, create its folder and save it. writeObjectMedia calls
 * them with fixed sizes and distinct colours, so a test can tell frames and pieces apart by the
 * colour it reads back, and then writes one tone file for each sound name.
 */
#include "support/ObjectFixture.h"

#include "support/MediaFixtures.h"

namespace zev::test {

namespace {

const std::string base = "data/base/";

// Frames side by side, frame i filled with colours[i].
void writeFrames(const std::string& path, unsigned width, unsigned height, const std::vector<sf::Color>& colours)
{
    sf::Image image;
    // The image is one frame wide per colour: the coin's 2 frames of 16 px make it 32 px wide. An
    // empty list gives an image of width zero.
    image.create(width * static_cast<unsigned>(colours.size()), height, sf::Color::Transparent);
    for (unsigned i = 0; i < colours.size(); ++i) {
        for (unsigned x = 0; x < width; ++x) {
            for (unsigned y = 0; y < height; ++y) {
                // Frame i covers columns i*width to i*width+width-1; for the coin, frame 1 covers
                // x 16 to 31.
                image.setPixel(i * width + x, y, colours[i]);
            }
        }
    }
    // The folder is made first because the picture is saved into a path that may not exist yet in
    // the copied data.
    makeParent(base + path);
    image.saveToFile(base + path);
}

// Red, green, blue and yellow quarters from the top-left, clockwise: each
// piece of a break shows its own colour.
void writeQuads(const std::string& path)
{
    sf::Image image;
    image.create(16, 16);
    for (unsigned x = 0; x < 16; ++x) {
        for (unsigned y = 0; y < 16; ++y) {
            // Pixel 8 is the first of the right and bottom halves, so (8,0) is green and (0,8) is
            // yellow.
            const bool right = x >= 8;
            const bool bottom = y >= 8;
            image.setPixel(x, y,
                           !bottom ? (right ? sf::Color::Green : sf::Color::Red)
                                   : (right ? sf::Color::Blue : sf::Color::Yellow));
        }
    }
    makeParent(base + path);
    image.saveToFile(base + path);
}

// A corner mark: its top row and left column, so a mirrored one shows.
void writeMark(const std::string& path)
{
    sf::Image image;
    // The rest stays transparent, so only the L of the top row and left column shows; flipped
    // sideways, the column moves to the right edge.
    image.create(6, 6, sf::Color::Transparent);
    for (unsigned n = 0; n < 6; ++n) {
        image.setPixel(n, 0, sf::Color::White);
        image.setPixel(0, n, sf::Color::White);
    }
    makeParent(base + path);
    image.saveToFile(base + path);
}

} // namespace

void ObjectFixture::writeObjectMedia()
{
    const sf::Color grey(128, 128, 128);
    writeQuads("gfx/quads.png");
    writeFrames("gfx/block.png", 16, 16, {grey});
    writeFrames("gfx/slab.png", 48, 16, {grey});
    // Two shades of yellow, so the two frames can be told apart.
    writeFrames("gfx/coin.png", 16, 16, {sf::Color::Yellow, sf::Color(200, 200, 0)});
    writeFrames("gfx/platform.png", 32, 8, {sf::Color::Cyan});
    writeFrames("gfx/gate.png", 16, 32, {sf::Color::Magenta});
    writeFrames("gfx/yoku.png", 16, 16, {sf::Color(0, 64, 0), sf::Color(0, 128, 0), sf::Color(0, 255, 0)});
    // Four black frames whose alpha rises by 10 each.
    writeFrames("gfx/crack.png", 16, 16,
                {sf::Color(0, 0, 0, 10), sf::Color(0, 0, 0, 20), sf::Color(0, 0, 0, 30), sf::Color(0, 0, 0, 40)});
    writeFrames("gfx/flag.png", 16, 32, {grey, grey, sf::Color::Green, sf::Color::Green});
    writeFrames("gfx/button.png", 16, 16, {grey, sf::Color::Red, sf::Color(64, 0, 0)});
    writeFrames("gfx/hero.png", 12, 16, {sf::Color::White});
    writeMark("gfx/selector.png");
    // Each name becomes sfx/<name>.wav under data/base.
    for (const char* name : {"land", "jump", "swim", "die", "antigrav", "break", "button", "checkpoint", "collect",
                             "goal", "splash", "yoku"}) {
        writeTone(base + "sfx/" + name + ".wav", 0.05f);
    }
}

} // namespace zev::test
