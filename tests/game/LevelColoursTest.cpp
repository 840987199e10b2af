// The first frame of a level once its fade-in is over, composed as the window
// shows it, is made of its own theme's tiles: a tile set or a palette gone wrong
// shows as a frame of other colours.
#include "core/progress/Progress.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateGame.h"
#include "support/GameFixture.h"

#include <SFML/Graphics/Image.hpp>
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

using namespace zev;
using namespace zev::test;

namespace {

using Colours = std::set<std::tuple<int, int, int>>;

// Every colour of the theme's tiles (data/base/maps/tiles/<theme>_*.png).
Colours themeColours(const std::string& theme)
{
    Colours colours;
    const std::string folder = "data/base/maps/tiles/";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return colours;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(theme + "_", 0) != 0) {
            continue;
        }
        sf::Image tile;
        if (!tile.loadFromFile(folder + name)) {
            continue;
        }
        for (unsigned y = 0; y < tile.getSize().y; ++y) {
            for (unsigned x = 0; x < tile.getSize().x; ++x) {
                const sf::Color c = tile.getPixel(x, y);
                if (c.a == 255) {
                    colours.insert({c.r, c.g, c.b});
                }
            }
        }
    }
    closedir(dir);
    return colours;
}

// The share of the frame's pixels that have one of the colours.
double share(const sf::Image& frame, const Colours& colours)
{
    int inside = 0;
    const sf::Vector2u size = frame.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color c = frame.getPixel(x, y);
            inside += colours.count({c.r, c.g, c.b}) != 0 ? 1 : 0;
        }
    }
    return static_cast<double>(inside) / static_cast<double>(size.x * size.y);
}

class LevelColoursTest : public GameFixture {
protected:
    // The level's first frame in which the world plays at full brightness.
    sf::Image firstFrame(const char* map)
    {
        enter(STATE_MENU);
        progress->newGame(DIFFICULTY_NORMAL);
        progress->load();
        progress->goToMap(map, MODE_NAVIGATION, false);
        enter(STATE_GAME);
        const bool playing = framesUntil(
            [] {
                StateGame* game = current<StateGame>();
                ProcessWorld* world = game != nullptr ? dynamic_cast<ProcessWorld*>(game->process) : nullptr;
                return world != nullptr && world->mode == WORLD_PLAYING;
            },
            240);
        EXPECT_TRUE(playing) << map;
        return windowPixels();
    }
};

TEST_F(LevelColoursTest, TwoLevelsShowTheirOwnThemesColours)
{
    struct Case {
        const char* map;
        const char* theme;
        const char* other;
    };
    for (const Case& c : {
             Case{"LaunchPad", "station", "forest" },
             Case{"Forest",    "forest",  "station"}
    }) {
        const sf::Image frame = firstFrame(c.map);
        EXPECT_GT(share(frame, themeColours(c.theme)), 0.9) << c.map << " in " << c.theme << "'s colours";
        EXPECT_LT(share(frame, themeColours(c.other)), 0.05) << c.map << " not in " << c.other << "'s";
    }
    EXPECT_EQ(problemLines(), 1) << "only the store's absence";
}

} // namespace
