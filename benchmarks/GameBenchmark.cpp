// The whole game in-process on the repository's data, as a player meets it:
// - start-up: from main to the end of the first frame that drew the start
//   state, and from picking a new game to the end of the first frame of its
//   level (cut-scenes off);
// - the idle cost of the title, the main menu, the new game's level at rest
//   and its pause menu with the frame-rate limit of the settings: frames
//   drawn, CPU time per second and per frame;
// - one whole frame in that level (update, the five layers drawn and
//   composed onto the window, shown), the limit off: CPU time of the
//   process (the software GL driver's threads included) and wall time;
// - every shipped map at rest at its spawn: CPU time per frame, the GL draw
//   calls of its tiles and of a whole frame;
// - the world's update on the largest shipped map (the most objects and
//   characters at load, then the most cells) with its characters and the
//   record's player, and on the shipped map with the most characters, as it
//   is and with its characters doubled;
// - the floor: an empty window of the game's size, cleared and displayed
//   at the same limit, which the screens' figures are compared to.
// The windows ask for the focus first, and every case counts its frames
// without it ("<case>.unfocused"), which update and draw nothing.
// A timed run that prints its figures, one "name value" line each after a
// "--- figures" line, then a "missed <case> <reason>" line for each case
// that measured nothing (a map that did not start or reach play); it then
// exits with 1. It needs a display.
//
// Usage: GameBenchmark [seconds per idle case, default 3] [frames measured, default 600]
//
// With ORBISCA_PROFILE_CASE naming an idle case (idle.menu, idle.pause, ...)
// that case runs a few frames inside profiledFrames and the run ends there,
// so that one profiler run counts those frames alone (short cases before it
// keep the run to minutes under the profiler):
//   LP_NUM_THREADS=0 ORBISCA_PROFILE_CASE=idle.pause valgrind --tool=callgrind
//   --collect-atstart=no --toggle-collect='*profiledFrames*' GameBenchmark 0.02 1
#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Settings.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/progress/Progress.h"
#include "game/GamePopup.h"
#include "game/GameStates.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateGame.h"
#include "world/characters/Character.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/Tileset.h"
#include "world/map/WorldHost.h"
#include "world/objects/MapObject.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <dlfcn.h>
#include <jansson.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace zev;

// Every draw call that reaches the GL driver passes through here on its way
// (SFML 2.5 keeps no count): the benchmark's own definitions come first in the
// dynamic linker's search, and each hands the call on to the driver's.
namespace {
long long glDraws = 0;
using GLenum = unsigned int;
using GLint = int;
using GLsizei = int;
template <typename Function>
Function driverFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    using Function = void (*)(GLenum, GLint, GLsizei);
    static const Function driver = driverFunction<Function>("glDrawArrays");
    ++glDraws;
    driver(mode, first, count);
}

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    using Function = void (*)(GLenum, GLsizei, GLenum, const void*);
    static const Function driver = driverFunction<Function>("glDrawElements");
    ++glDraws;
    driver(mode, count, type, indices);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t sixtieth = 16667;
// The exit code of a run without a display, which the suite counts as skipped.
constexpr int noDisplay = 77;
constexpr int settleFrames = 60;
// Frames after asking for the focus, before anything is measured.
constexpr int focusFrames = 10;
constexpr int fadeInLimit = 600;
constexpr int stateLimit = 100;
// Past the map's title, which shows for the first two seconds.
constexpr int titleFrames = 90;
// Frames measured of each frame figure; the suite's smoke run takes a few.
int measuredFrames = 600;

std::vector<std::pair<std::string, double>> figures;
// Cases that measured nothing, with the reason.
std::vector<std::pair<std::string, std::string>> missedCases;

void report(const std::string& name, double value)
{
    figures.emplace_back(name, value);
}

void missed(const std::string& name, const std::string& reason)
{
    missedCases.emplace_back(name, reason);
}

// Frames so far that ran without the focus, and so updated and drew nothing.
int unfocusedFrames = 0;

// One turn of the game's loop.
void gameFrame()
{
    application->frame();
    if (!application->hadFocus()) {
        ++unfocusedFrames;
    }
}

// `measure` run as the case `name`, and how many of its frames had no focus.
void measureCase(const std::string& name, const std::function<void()>& measure)
{
    const int before = unfocusedFrames;
    measure();
    report(name + ".unfocused", unfocusedFrames - before);
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// User and system time of every thread of the process.
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

ProcessWorld* world()
{
    StateGame* game = dynamic_cast<StateGame*>(application->getState());
    return game != nullptr ? dynamic_cast<ProcessWorld*>(game->process) : nullptr;
}

// Frames until `done` holds after one, at most `limit`; false when it never came.
bool framesUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        gameFrame();
        if (done()) {
            return true;
        }
    }
    return false;
}

constexpr int framesProfiled = 30;

// The run's own working folder, gone when the run ends.
fs::path scratch;

// Kept out of line: the profiler counts what runs inside it by its name.
__attribute__((noinline)) void profiledFrames(const std::function<void()>& frame)
{
    for (int i = 0; i < framesProfiled; ++i) {
        frame();
    }
}

// `frame` run for `seconds` of wall time: frames per second, CPU seconds per
// second and CPU milliseconds per frame.
void measureIdle(const std::string& name, double seconds, const std::function<void()>& frame)
{
    const char* profiled = std::getenv("ORBISCA_PROFILE_CASE");
    if (profiled != nullptr && name == profiled) {
        profiledFrames(frame);
        fs::remove_all(scratch);
        std::fflush(stdout);
        // Nothing else is measured, and the game's teardown would only add to the profile.
        std::_Exit(0);
    }
    const double cpuStart = processSeconds();
    const Clock::time_point start = Clock::now();
    int frames = 0;
    while (frames == 0 || secondsSince(start) < seconds) {
        frame();
        ++frames;
    }
    const double wall = secondsSince(start);
    const double cpu = processSeconds() - cpuStart;
    report(name + ".fps", frames / wall);
    report(name + ".cpu", cpu / wall);
    report(name + ".cpu_ms", cpu * 1000.0 / frames);
}

// The game's own loop, idle, as a case of its own.
void measureIdle(const std::string& name, double seconds)
{
    measureCase(name, [&] { measureIdle(name, seconds, gameFrame); });
}

void measureWholeFrame()
{
    // Frames as fast as they come; the composition and the window's display stay.
    application->getWindow()->setFramerateLimit(0);
    application->getWindow()->setVerticalSyncEnabled(false);
    framesUntil([] { return false; }, settleFrames);
    const double cpuStart = processSeconds();
    const Clock::time_point start = Clock::now();
    framesUntil([] { return false; }, measuredFrames);
    report("frame.wall_ms", secondsSince(start) * 1000.0 / measuredFrames);
    report("frame.cpu_ms", (processSeconds() - cpuStart) * 1000.0 / measuredFrames);
    application->getWindow()->setFramerateLimit(settings->frameRate());
    application->getWindow()->setVerticalSyncEnabled(true);
}

// The draw calls of one whole frame, and of the map's tiles alone at the same
// view; no figures when the wrappers saw no call at all.
void countDraws(const std::string& name)
{
    const long long before = glDraws;
    gameFrame();
    const long long frame = glDraws - before;
    world()->map->drawTiles();
    const long long tiles = glDraws - before - frame;
    const double unseen = std::nan("");
    report(name + ".draws", frame > 0 ? static_cast<double>(frame) : unseen);
    report(name + ".tile_draws", frame > 0 ? static_cast<double>(tiles) : unseen);
    report(name + ".atlases", static_cast<double>(world()->map->tileset->atlasCount()));
}

bool toState(int id)
{
    return framesUntil([id] { return application->getCurrentState() == id; }, stateLimit);
}

bool playing()
{
    return world() != nullptr && world()->mode == WORLD_PLAYING;
}

// The maps the update is measured on.
struct MapPicks {
    // The most objects and characters at load, a tie going to the most cells.
    DataMap* largest = nullptr;
    // The most characters but the player; null when no map has any.
    DataMap* mostCharacters = nullptr;
};

// Each shipped map reached from the main menu as a new game travels there,
// its player at rest at the spawn once the fade-in and the title are over:
// its size at load, then its draws and idle frames. A map that does not
// start or reach play is missed.
MapPicks measureMapsAtSpawn(double seconds)
{
    MapPicks picks;
    double largestThings = -1;
    double largestCells = -1;
    size_t mostCharacters = 0;
    for (DataMap* record : database->maps) {
        const std::string name = std::string("spawn.") + record->name;
        application->setState(STATE_MENU);
        toState(STATE_MENU);
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        progress->goToMap(record->name, MODE_NAVIGATION, false);
        application->setState(STATE_GAME);
        if (!framesUntil([] { return world() != nullptr; }, stateLimit)) {
            missed(name, "it did not start");
            continue;
        }
        const Map* map = world()->map;
        // Its own characters, the player not counted.
        const size_t characters = map->characters.size() - 1;
        const double things = static_cast<double>(map->objects.size() + characters);
        const double cells = static_cast<double>(map->size.x) * map->size.y;
        report(name + ".things", things);
        report(name + ".characters", static_cast<double>(characters));
        report(name + ".cells", cells);
        if (things > largestThings || (things == largestThings && cells > largestCells)) {
            picks.largest = record;
            largestThings = things;
            largestCells = cells;
        }
        if (characters > mostCharacters) {
            picks.mostCharacters = record;
            mostCharacters = characters;
        }
        if (!framesUntil(playing, fadeInLimit)) {
            missed(name, "it did not reach play");
            continue;
        }
        framesUntil([] { return false; }, titleFrames);
        measureCase(name, [&] {
            countDraws(name);
            measureIdle(name, seconds, gameFrame);
        });
    }
    return picks;
}

// One more character at the place of every character of the map's file.
void doubleCharacters(WorldHost& host)
{
    json_t* root = json_load_file(host.map->data->filename, 0, nullptr);
    size_t index;
    const json_t* layer;
    json_array_foreach(json_object_get(root, "layers"), index, layer)
    {
        const char* name = json_string_value(json_object_get(layer, "name"));
        if (name == nullptr || std::strcmp(name, "characters") != 0) {
            continue;
        }
        size_t at;
        json_t* object;
        json_array_foreach(json_object_get(layer, "objects"), at, object)
        {
            const char* type = json_string_value(json_object_get(object, "type"));
            const char* record = json_string_value(json_object_get(object, "name"));
            if (type != nullptr && std::strcmp(type, "character") == 0 && database->getCharacter(record) != nullptr) {
                // Before the player, which the map keeps last.
                host.map->characters.insert(host.map->characters.end() - 1, new Character(&host, object));
            }
        }
    }
    json_decref(root);
}

// Map::update per frame on the record's map, its player standing at the
// start, as the world process plays it; its characters (the player among
// them) and objects as the level starts.
void measureUpdate(DataMap* record, const char* name, bool doubled)
{
    WorldHost host;
    host.map = new Map(&host, record);
    host.player = new Character(&host, record->player, host.map->checkpointPosition(0));
    host.map->camera->setTarget(&host.player->physics.position);
    host.map->characters.push_back(host.player);
    if (doubled) {
        doubleCharacters(host);
    }
    report(std::string(name) + ".characters", static_cast<double>(host.map->characters.size()));
    report(std::string(name) + ".objects", static_cast<double>(host.map->objects.size()));
    frameTimer->setFixedStep(sixtieth);
    for (int frame = 0; frame < settleFrames; ++frame) {
        frameTimer->tick();
        host.map->update();
        host.map->touchObjects(host.player);
    }
    double total = 0;
    for (int frame = 0; frame < measuredFrames; ++frame) {
        frameTimer->tick();
        const Clock::time_point start = Clock::now();
        host.map->update();
        host.map->touchObjects(host.player);
        total += secondsSince(start);
    }
    frameTimer->setFixedStep(0);
    report(std::string(name) + ".ms", total * 1000.0 / measuredFrames);
    delete host.map;
}

// The world's update on the largest map, and on the map with the most
// characters as it is and with its characters doubled.
void measureUpdates(const MapPicks& picks)
{
    if (picks.largest == nullptr) {
        missed("map", "no shipped map started");
    } else {
        std::printf("largest map: %s (%s)\n", picks.largest->name, picks.largest->filename);
        measureUpdate(picks.largest, "map", false);
    }
    if (picks.mostCharacters == nullptr) {
        missed("characters", "no shipped map that started has a character but the player");
        return;
    }
    std::printf("most characters: %s (%s)\n", picks.mostCharacters->name, picks.mostCharacters->filename);
    measureUpdate(picks.mostCharacters, "characters", false);
    measureUpdate(picks.mostCharacters, "characters2x", true);
}

// The least a frame can cost here: an empty window of the game's size,
// cleared and displayed at the same frame-rate limit, its events taken.
void measureFloor(const sf::Vector2u& size, unsigned limit, double seconds)
{
    sf::RenderWindow window(sf::VideoMode(size.x, size.y), "floor", sf::Style::Titlebar | sf::Style::Close);
    window.setFramerateLimit(limit);
    window.setVerticalSyncEnabled(true);
    window.requestFocus();
    for (int i = 0; i < settleFrames; ++i) {
        window.clear(sf::Color::Black);
        window.display();
    }
    measureCase("floor", [&] {
        measureIdle("floor", seconds, [&window] {
            sf::Event event;
            while (window.pollEvent(event)) {
            }
            // As the game's frame asks it.
            if (!window.hasFocus()) {
                ++unfocusedFrames;
            }
            window.clear(sf::Color::Black);
            window.display();
        });
    });
}

// A new game picked in the main menu, to its level's first frame; then a
// whole frame in that level, the level at rest and its pause menu.
void measureNewGame(double idleSeconds)
{
    json_t* newGame = json_pack("{s:b,s:s}", "New", 1, "Difficulty", "easy");
    bool started = false;
    measureCase("startup.level", [&] {
        const Clock::time_point picked = Clock::now();
        menuStartGame(nullptr, newGame);
        started = framesUntil([] { return world() != nullptr; }, stateLimit);
        if (started) {
            report("startup.level_ms", secondsSince(picked) * 1000.0);
        }
    });
    json_decref(newGame);
    const auto missInLevel = [](const char* reason) {
        for (const char* name : {"frame", "idle.level", "idle.pause"}) {
            missed(name, reason);
        }
    };
    if (!started) {
        missed("startup.level", "the new game did not reach its level");
        missInLevel("the new game did not reach its level");
        return;
    }
    std::printf("level: %s\n", world()->map->data->name);
    if (!framesUntil(playing, fadeInLimit)) {
        missInLevel("the new game's level did not reach play");
        return;
    }
    measureCase("frame", measureWholeFrame);
    framesUntil([] { return false; }, settleFrames);
    measureIdle("idle.level", idleSeconds);
    world()->openPauseMenu();
    gameFrame();
    if (world()->mode != WORLD_PAUSE) {
        missed("idle.pause", "the pause menu did not open");
        return;
    }
    measureIdle("idle.pause", idleSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point launch = Clock::now();
    const double idleSeconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    if (argc > 2) {
        measuredFrames = std::max(1, std::atoi(argv[2]));
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "GameBenchmark: needs an X display\n");
        return noDisplay;
    }
    scratch = fs::temp_directory_path() / ("orbisca-game-benchmark-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::create_directory_symlink(fs::path(ORBISCA_SOURCE_DIR) / "data", scratch / "data");
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    std::ofstream("settings.json") << R"({"Game": {"Cutscenes": false}})";

    Application::stateTable = gameStates;
    Application::createPopup = gamePopup;
    application = new Application();
    // Frames without the focus update and draw nothing.
    application->getWindow()->requestFocus();
    measureCase("startup.title", [&] {
        framesUntil([] { return application->getCurrentState() == STATE_START; }, 10);
        report("startup.title_ms", secondsSince(launch) * 1000.0);
    });
    framesUntil([] { return false; }, focusFrames);
    const unsigned limit = settings->frameRate();
    const sf::Vector2u windowSize = application->getWindow()->getSize();
    report("limit.fps", limit);
    measureIdle("idle.title", idleSeconds);

    application->setState(STATE_MENU);
    toState(STATE_MENU);
    framesUntil([] { return false; }, settleFrames);
    measureIdle("idle.menu", idleSeconds);

    measureNewGame(idleSeconds);
    measureUpdates(measureMapsAtSpawn(idleSeconds / 2));

    delete application;
    application = nullptr;
    measureFloor(windowSize, limit, idleSeconds);
    fs::current_path(previous);
    fs::remove_all(scratch);
    std::printf("--- figures\n");
    for (const auto& [name, value] : figures) {
        std::printf("%s %.4f\n", name.c_str(), value);
    }
    for (const auto& [name, reason] : missedCases) {
        std::printf("missed %s %s\n", name.c_str(), reason.c_str());
    }
    std::fflush(stdout);
    return missedCases.empty() ? 0 : 1;
}
