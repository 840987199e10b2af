// local playtest harness (not committed)
#include "core/content/Database.h"
#include "core/content/DataMap.h"
#include "core/progress/Progress.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateGame.h"
#include "support/GameFixture.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/map/Camera.h"

#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace zev;
using namespace zev::test;

namespace {

// Adds a world lookup to GameFixture so route steps can print the player's state.
class Playtest : public GameFixture {
protected:
    ProcessWorld* world()
    {
        StateGame* game = current<StateGame>();
        // Null whenever the current state is not a StateGame, or its process is not a
        // ProcessWorld.
        return game != nullptr ? dynamic_cast<ProcessWorld*>(game->process) : nullptr;
    }
};

// Turns a key string into held actions, one letter per action. Unknown letters are ignored, so
// "RJ" holds right and jump, while "-" holds nothing.
HeldActions parseKeys(const std::string& keys)
{
    HeldActions held = holdNothing;
    for (char c : keys) {
        switch (c) {
        case 'L': held |= holdLeft; break;
        case 'R': held |= holdRight; break;
        case 'U': held |= holdUp; break;
        case 'D': held |= holdDown; break;
        case 'J': held |= holdJump; break;
        case 'M': held |= holdMenu; break;
        default: break;
        }
    }
    return held;
}

TEST_F(Playtest, Route)
{
    // PLAYTEST_MAP is required. A missing difficulty falls back to easy, and flags are
    // whitespace-separated names set before the map is entered.
    const char* mapName = std::getenv("PLAYTEST_MAP");
    const char* routePath = std::getenv("PLAYTEST_ROUTE");
    const char* diff = std::getenv("PLAYTEST_DIFFICULTY");
    const char* flags = std::getenv("PLAYTEST_FLAGS");
    ASSERT_NE(mapName, nullptr);
    // A fixed seed makes repeated runs of the same route play alike.
    seedRandom(1);
    progress->newGame(diff ? static_cast<DifficultyValue>(enumFromName(diff, Difficulty)) : DIFFICULTY_EASY);
    progress->load();
    if (flags) {
        std::stringstream fs(flags);
        std::string f;
        while (fs >> f) progress->setFlag(f.c_str());
    }
    progress->goToMap(mapName, MODE_NAVIGATION, false);
    enter(STATE_GAME);
    ASSERT_NE(world(), nullptr);
    int total = 0;
    // One line per step: frames so far, label, world mode, position, velocity, ground, alive and
    // gravity. It also prints items taken against the map's item count (-1 without a map) and
    // deaths.
    auto report = [&](const std::string& what) {
        ProcessWorld* w = world();
        if (w == nullptr) {
            std::printf("%6d %-24s (no world)\n", total, what.c_str());
            return;
        }
        Character* p = w->player;
        json_t* items = json_object_get(progress->mapNode, "Item");
        std::printf("%6d %-24s mode %d pos %7.2f %7.2f v %7.1f %7.1f ground %d alive %d grav %d items %zu/%d deaths %d\n",
                    total, what.c_str(), w->mode, p->physics.position.x, p->physics.position.y,
                    p->physics.velocity.x, p->physics.velocity.y, p->physics.onGround, p->alive, p->physics.gravity,
                    items ? json_array_size(items) : 0, progress->map ? progress->map->itemCount : -1,
                    progress->deaths);
    };
    frames(61);
    // total counts every frame played, so each report shows how far into the run it was taken.
    total += 61;
    report("start");
    if (routePath != nullptr) {
        std::ifstream in(routePath);
        std::string line;
        // Route lines are "N KEYS" to hold KEYS for N frames, "shot FILE" to save the window, or
        // "trace N KEYS EVERY". Blank lines and lines starting with '#' are skipped.
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::stringstream ls(line);
            std::string word;
            ls >> word;
            if (word == "shot") {
                std::string file;
                ls >> file;
                windowPixels().saveToFile(file);
                continue;
            }
            if (word == "trace") {
                int n, every; std::string keys;
                ls >> n >> keys >> every;
                for (int i = 0; i < n; ++i) {
                    // Traces report on the first frame and then on every EVERY-th frame after it.
                    frame(parseKeys(keys));
                    ++total;
                    if (i % every == 0) report("  " + keys);
                }
                continue;
            }
            // For "30 RJ", right and jump are held for 30 frames, then the whole line is reported.
            int n = std::atoi(word.c_str());
            std::string keys;
            ls >> keys;
            frames(n, parseKeys(keys));
            total += n;
            report(line);
        }
    }
    ProcessWorld* w = world();
    // Mode prints -1 when the run no longer ends in a world.
    std::printf("END mode %d finished %d beaten %d\n", w ? w->mode : -1, progress->isMapFinished(mapName),
                progress->hasFlag((std::string("Beaten") + mapName).c_str()));
    std::printf("LOG:\n%s\n", readFile("log.txt").c_str());
}

} // namespace
