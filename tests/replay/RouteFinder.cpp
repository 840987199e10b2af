// Finds a stretch of route in one map of a campaign and appends it to the
// step's route file. A tool for whoever edits the maps, not a test:
//
//   build/test/tests/replay/route_finder tests/replay/demo Demo --to 512,200 --then "1 U"
//
// It plays the earlier steps from their routes and the step's own route so
// far, then searches the held controls on from there: best first over short
// runs of running and jumping, every candidate played afresh from the start
// of the world in the real game (its layers released, so nothing is drawn),
// until the player stands at the target or, with --fade, the map fades out,
// or, with --take, the player has taken one more pick-up, or, with --press,
// the next button of the boss fight is pressed.
#include "core/app/Screen.h"
#include "core/content/DataMap.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "core/util/JsonTree.h"
#include "interface/states/StateGame.h"
#include "support/ReplayRig.h"
#include "world/bosses/BossMain.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/objects/MapObjectButton.h"
#include "world/objects/MapObjectMoving.h"
#include "world/objects/MapObjectYoku.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace zev;
using namespace zev::test;

namespace {

struct FinderOptions {
    std::string folder;
    std::string step;
    // A fixture of game data under tests/fixtures laid over the shipped data.
    std::string data;
    std::string difficulty = "UI.Menu.Play.Normal";
    sf::Vector2f target;
    bool fade = false;
    // The target is a pick-up: reached when the save game holds one more.
    bool take = false;
    // The target is the next button of the fight: reached when it is pressed.
    bool press = false;
    float radius = 6.0f;
    // Runs appended after the found stretch, as in a route file.
    Route then;
    int budget = 400;
    // Places count as new again after this many frames, so that waiting (for
    // a lift, a timed block) is tried too; 0 never.
    int waitFrames = 0;
    // Frames of the route so far to keep; the rest is searched again.
    int keep = -1;
    // No search: the route is played and the player shown every this many frames.
    int trace = 0;
};

FinderOptions options;

// The runs a stretch is built of: running, standing, jumps long and short.
const std::vector<HeldRun> moves = {
    {10, holdRight           },
    {10, holdLeft            },
    {4,  holdRight           },
    {4,  holdLeft            },
    {10, holdNothing         },
    {12, holdRight | holdJump},
    {12, holdLeft | holdJump },
    {24, holdRight | holdJump},
    {24, holdLeft | holdJump },
    {12, holdJump            },
    {10, holdDown            },
    {10, holdUp              },
};

// The running speed the estimate of the frames left assumes, in pixels a frame.
const float estimatedSpeed = 2.0f;
// How much more the distance left weighs than the frames spent.
const float greed = 3.0f;
// Positions closer than this count as the same place.
const float cellSize = 4.0f;

struct Outcome {
    bool failed = false;
    // The frame (index in the stretch) at which the target was reached; -1 none.
    int reached = -1;
    sf::Vector2f position;
    sf::Vector2f velocity;
    bool onGround = false;
};

struct Node {
    std::vector<HeldActions> frames;
    float priority;
    bool operator<(const Node& other) const { return priority > other.priority; }
};

class RouteFinder : public ReplayRig {
protected:
    RouteFinder()
    {
        if (!options.data.empty()) {
            overlays.push_back(options.data);
        }
    }

    void TearDown() override
    {
        json_decref(snapshot);
        ReplayRig::TearDown();
    }

    void releaseLayers()
    {
        for (const Screen::LayerSize& size : Screen::layerSizes) {
            screen->getLayer(size.layer)->release();
        }
    }

    // The world again as it started, with the save game it started on.
    void restoreWorld()
    {
        json_object_set_branch(dataStore->data, "Data.Game.Cache", json_deep_copy(snapshot));
        progress->load();
        input.holdActions(holdNothing, *controls);
        joysticks->update();
        controls->update();
        current<StateGame>()->startProcess();
    }

    // The pick-ups taken in this map so far.
    static size_t taken() { return json_array_size(json_object_get(progress->mapNode, "Item")); }

    bool atTarget()
    {
        const ProcessWorld* playing = world();
        if (options.fade) {
            return playing->mode == WORLD_FADE_OUT;
        }
        if (options.take) {
            return taken() > takenBefore;
        }
        if (options.press) {
            // Frame by frame: a round's buttons are reset as its boulder falls.
            const int pressed = pressedButtons();
            const bool more = pressed > pressedBefore;
            pressedBefore = pressed;
            return more;
        }
        const sf::Vector2f at = playing->player->physics.position;
        return std::fabs(at.x - options.target.x) <= options.radius &&
            std::fabs(at.y - options.target.y) <= options.radius * 2.0f;
    }

    // Plays the kept route and then `stretch` from the start of the world.
    Outcome play(const std::vector<HeldActions>& stretch)
    {
        restoreWorld();
        Outcome outcome;
        for (HeldActions held : prefix) {
            frame(held);
        }
        const int deaths = progress->deaths;
        takenBefore = taken();
        pressedBefore = pressedButtons();
        for (size_t i = 0; i < stretch.size(); ++i) {
            frame(stretch[i]);
            const ProcessWorld* playing = world();
            if (playing == nullptr || progress->deaths != deaths || !mayGoOn(playing->mode)) {
                outcome.failed = true;
                return outcome;
            }
            if (atTarget()) {
                outcome.reached = static_cast<int>(i);
                break;
            }
        }
        const Character* player = world()->player;
        outcome.position = player->physics.position;
        outcome.velocity = player->physics.velocity;
        outcome.onGround = player->physics.onGround;
        return outcome;
    }

    // A stretch passes the fade-in and plays; it may end in the fade-out it looks for.
    static bool mayGoOn(int mode)
    {
        return mode == WORLD_FADE_IN || mode == WORLD_PLAYING || (options.fade && mode == WORLD_FADE_OUT);
    }

    // A new route first waits out the world's fade-in, holding nothing.
    void waitForPlay()
    {
        restoreWorld();
        for (HeldActions held : prefix) {
            frame(held);
        }
        while (world() != nullptr && world()->mode == WORLD_FADE_IN) {
            frame();
            prefix.push_back(holdNothing);
        }
    }

    static Boss* boss()
    {
        const std::vector<Boss*>& bosses = world()->map->bosses;
        return bosses.empty() ? nullptr : bosses.front();
    }

    // The buttons of the fight pressed so far; the last of a round counts
    // while its boulder falls, when the buttons are already reset.
    static int pressedButtons()
    {
        const Boss* fight = boss();
        if (fight == nullptr) {
            return 0;
        }
        const BossMain* main = dynamic_cast<const BossMain*>(fight);
        if (main != nullptr && main->state == BOSS_BOULDER) {
            return static_cast<int>(fight->buttons.size());
        }
        int pressed = 0;
        for (const MapObjectButton* button : fight->buttons) {
            pressed += button->pressed ? 1 : 0;
        }
        return pressed;
    }

    // The button to head for: the first not pressed yet in the fight's order.
    static bool nextButton(sf::Vector2f& centre)
    {
        const Boss* fight = boss();
        if (fight == nullptr) {
            return false;
        }
        for (const MapObjectButton* button : fight->buttons) {
            if (!button->pressed) {
                centre = rectCenter(button->body.rect);
                return true;
            }
        }
        return false;
    }

    float estimate(const Outcome& outcome, size_t frames) const
    {
        const sf::Vector2f left = options.target - outcome.position;
        return static_cast<float>(frames) + greed * std::hypot(left.x, left.y) / estimatedSpeed;
    }

    // Best first over stretches; the found one, or empty with `found` false.
    std::vector<HeldActions> search(bool& found)
    {
        found = false;
        std::priority_queue<Node> open;
        std::set<std::tuple<int, int, bool, int, int>> seen;
        const Outcome start = play({});
        if (start.failed) {
            std::cerr << "the route so far does not play\n";
            return {};
        }
        if (options.press && !nextButton(options.target)) {
            std::cerr << "no button to press\n";
            return {};
        }
        if (atTarget()) {
            found = true;
            return {};
        }
        open.push(Node{{}, estimate(start, 0)});
        for (int expanded = 0; expanded < options.budget && !open.empty(); ++expanded) {
            const Node node = open.top();
            open.pop();
            for (const HeldRun& move : moves) {
                std::vector<HeldActions> stretch = node.frames;
                stretch.insert(stretch.end(), static_cast<size_t>(move.frames), move.held);
                const Outcome outcome = play(stretch);
                if (outcome.failed) {
                    continue;
                }
                if (outcome.reached >= 0) {
                    stretch.resize(static_cast<size_t>(outcome.reached) + 1);
                    found = true;
                    std::cout << "found after " << expanded + 1 << " expansions\n";
                    return stretch;
                }
                const int when = options.waitFrames > 0 ? static_cast<int>(stretch.size()) / options.waitFrames : 0;
                const auto cell = std::make_tuple(static_cast<int>(std::floor(outcome.position.x / cellSize)),
                                                  static_cast<int>(std::floor(outcome.position.y / cellSize)),
                                                  outcome.onGround, outcome.velocity.y > 0.0f ? 1 : 0, when);
                if (!seen.insert(cell).second) {
                    continue;
                }
                open.push(Node{stretch, estimate(outcome, stretch.size())});
            }
            if (expanded % 10 == 0) {
                const Node best = open.empty() ? node : open.top();
                std::cout << "expanded " << expanded << ", " << seen.size() << " places, best at " << best.frames.size()
                          << " frames" << std::endl;
            }
        }
        return {};
    }

    // The flags the save game holds where the route ends, to see that a talk or a pick-up took.
    static void printFlags()
    {
        std::cout << "flags:";
        const char* name = nullptr;
        json_t* value = nullptr;
        json_object_foreach(json_object_get(progress->cache, "Flags"), name, value)
        {
            if (json_is_true(value)) {
                std::cout << " " << name;
            }
        }
        std::cout << "\n";
    }

    // The map's timed blocks in map order, # present, . away, and where
    // its moving platforms are.
    static std::string blocks()
    {
        std::string timed;
        std::ostringstream moving;
        for (const MapObject* object : world()->map->objects) {
            if (const MapObjectYoku* block = dynamic_cast<const MapObjectYoku*>(object)) {
                timed += block->active ? '#' : '.';
            }
            if (const MapObjectMoving* platform = dynamic_cast<const MapObjectMoving*>(object)) {
                moving << " " << platform->body.position.x << "," << platform->body.position.y;
            }
        }
        return (timed.empty() ? "" : ", timed blocks " + timed) +
            (moving.str().empty() ? "" : ", platforms at" + moving.str());
    }

    // The main boss's state and attack, and its buttons in the fight's order:
    // P pressed, E enabled, - neither.
    static std::string fight()
    {
        const BossMain* main = dynamic_cast<const BossMain*>(boss());
        if (main == nullptr || !main->active) {
            return "";
        }
        std::ostringstream shown;
        shown << ", boss state " << main->state << " attack " << main->attack << " buttons ";
        for (const MapObjectButton* button : main->buttons) {
            shown << (button->pressed ? 'P' : button->enabled ? 'E' : '-') << button->body.rect.left;
        }
        return shown.str();
    }

    // Plays the route so far, showing where the player is and what befalls it.
    void trace()
    {
        restoreWorld();
        const int deaths = progress->deaths;
        for (size_t i = 0; i < prefix.size(); ++i) {
            frame(prefix[i]);
            if (world() == nullptr) {
                break;
            }
            const Character* player = world()->player;
            if (i % static_cast<size_t>(options.trace) == 0 || i + 1 == prefix.size()) {
                std::cout << "frame " << i << ": " << player->physics.position.x << ", " << player->physics.position.y
                          << (player->physics.onGround ? " on the ground" : "") << ", mode " << world()->mode
                          << ", deaths " << progress->deaths - deaths << ", taken " << taken() << blocks() << fight()
                          << std::endl;
            }
        }
        printFlags();
    }

    json_t* snapshot = nullptr;
    std::vector<HeldActions> prefix;
    size_t takenBefore = 0;
    int pressedBefore = 0;
};

TEST_F(RouteFinder, Search)
{
    const std::string path = options.folder + "/" + options.step + ".route";
    Route route;
    if (!route.load(path)) {
        route.comments.push_back("# " + options.step);
        ASSERT_TRUE(route.save(path)) << path;
    }
    std::vector<ReplayStep> steps;
    ASSERT_TRUE(loadSteps(options.folder, steps, options.step));
    releaseLayers();
    ASSERT_TRUE(startNewGame(options.difficulty.c_str()));
    bool listed = false;
    for (const ReplayStep& step : steps) {
        ASSERT_TRUE(toNextWorld());
        if (step.name == options.step) {
            listed = true;
            break;
        }
        ASSERT_TRUE(playStep(step)) << "the steps before " << options.step << " must replay";
    }
    ASSERT_TRUE(listed) << options.step << " is not in " << options.folder << "/steps.txt";
    ASSERT_NE(world(), nullptr);
    progress->save();
    snapshot = json_deep_copy(progress->cache);

    prefix = route.frames;
    if (options.keep >= 0 && static_cast<size_t>(options.keep) < prefix.size()) {
        prefix.resize(static_cast<size_t>(options.keep));
    }
    if (options.trace > 0) {
        trace();
        return;
    }
    waitForPlay();
    bool found = false;
    const std::vector<HeldActions> stretch = search(found);
    ASSERT_TRUE(found) << "no way to the target within " << options.budget << " expansions";

    route.frames = prefix;
    route.append(stretch);
    route.append(options.then.frames);
    ASSERT_TRUE(route.save(path));
    prefix = route.frames;
    const Outcome check = play({});
    EXPECT_FALSE(check.failed);
    std::cout << path << ": " << route.frames.size() << " frames, the player at " << check.position.x << ", "
              << check.position.y << " " << where() << "\n";
    printFlags();
}

bool readPoint(const char* text, sf::Vector2f& point)
{
    return std::sscanf(text, "%f,%f", &point.x, &point.y) == 2;
}

// Runs separated by commas: "1 U,1 -".
bool readRuns(std::string text, Route& route)
{
    for (char& c : text) {
        if (c == ',') {
            c = '\n';
        }
    }
    return route.parse(text);
}

bool readOptions(int argc, char** argv)
{
    if (argc < 3) {
        return false;
    }
    char* folder = realpath(argv[1], nullptr);
    if (folder == nullptr) {
        std::cerr << "no folder " << argv[1] << "\n";
        return false;
    }
    options.folder = folder;
    std::free(folder);
    options.step = argv[2];
    bool hasTarget = false;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--fade") {
            options.fade = true;
        } else if (name == "--take") {
            options.take = true;
        } else if (name == "--press") {
            options.press = true;
            hasTarget = true;
        } else if (name == "--to" && hasValue) {
            hasTarget = readPoint(argv[++i], options.target);
        } else if (name == "--then" && hasValue) {
            if (!readRuns(argv[++i], options.then)) {
                std::cerr << options.then.error << "\n";
                return false;
            }
        } else if (name == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (name == "--difficulty" && hasValue) {
            options.difficulty = argv[++i];
        } else if (name == "--budget" && hasValue) {
            options.budget = std::atoi(argv[++i]);
        } else if (name == "--radius" && hasValue) {
            options.radius = static_cast<float>(std::atof(argv[++i]));
        } else if (name == "--wait" && hasValue) {
            options.waitFrames = std::atoi(argv[++i]);
        } else if (name == "--keep" && hasValue) {
            options.keep = std::atoi(argv[++i]);
        } else if (name == "--trace" && hasValue) {
            options.trace = std::atoi(argv[++i]);
            hasTarget = true;
        } else {
            return false;
        }
    }
    return hasTarget;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!readOptions(argc, argv)) {
        std::cerr
            << "usage: route_finder <routes folder> <step> {--to X,Y [--fade | --take] | --press} [--then RUNS] [--data FIXTURE]\n"
               "       [--difficulty TOKEN] [--budget EXPANSIONS] [--radius PIXELS] [--keep FRAMES] [--wait FRAMES]\n"
               "       route_finder <routes folder> <step> --trace FRAMES [--keep FRAMES] [--data FIXTURE]\n"
               "Run it from a scratch directory under the build (it lays out the game there), with a DISPLAY.\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
