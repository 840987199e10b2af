/*
 * Writes the small media the fixture maps load, relative to the working directory: four plain
 * 16-pixel tiles, a short tone for each of four sound effects, and two half-second music tones at
 * different pitches.
 */
#include "support/WorldFixture.h"

#include "support/MediaFixtures.h"

#include <SFML/Graphics/Image.hpp>

namespace zev::test {

namespace {

void writeTile(const std::string& path, const sf::Color& colour)
{
    sf::Image image;
    image.create(16, 16, colour);
    // The parent folders are made first, so a tile can be saved into a fresh scratch directory.
    makeParent(path);
    image.saveToFile(path);
}

} // namespace

void WorldFixture::writeMedia()
{
    writeTile("maps/tiles/red.png", sf::Color::Red);
    writeTile("maps/tiles/green.png", sf::Color::Green);
    writeTile("maps/tiles/blue.png", sf::Color::Blue);
    writeTile("maps/tiles/yellow.png", sf::Color::Yellow);
    for (const char* name : {"land", "jump", "swim", "die"}) {
        writeTone(std::string("sfx/") + name + ".wav", 0.05f);
    }
    writeTone("music/music.ogg", 0.5f, 220.f);
    writeTone("music/cave.ogg", 0.5f, 330.f);
}

} // namespace zev::test
