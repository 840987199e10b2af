// The whole game in-process on the repository's data, as a player meets it:
// - start-up: from main to the end of the first frame that drew the start
//   state, and from picking a new game to the end of the first frame of its
//   level (cut-scenes off);
// - the idle cost on the title screen and in the pause menu with the
//   frame-rate limit of the settings: frames drawn and CPU time per second;
// - one whole frame in that level (update, the five layers drawn and
//   composed onto the window, shown), the limit off: CPU time of the
//   process (the software GL driver's threads included) and wall time;
// - the world's update on the largest map of data/base/maps with its
//   characters and the record's player, and with its characters doubled.
// A timed run that prints its figures, one "name value" line each after a
// "--- figures" line; it needs a display.
//
// Usage: GameBenchmark [seconds per idle case, default 3] [frames measured, default 600]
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
#include "world/map/WorldHost.h"

#include <jansson.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t sixtieth = 16667;
// The exit code of a run without a display, which the suite counts as skipped.
constexpr int noDisplay = 77;
constexpr int settleFrames = 60;
constexpr int fadeInLimit = 600;
// Frames measured of each frame figure; the suite's smoke run takes a few.
int measuredFrames = 600;

std::vector<std::pair<std::string, double>> figures;

void report(const char* name, double value)
{
    figures.emplace_back(name, value);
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
        application->frame();
        if (done()) {
            return true;
        }
    }
    return false;
}

// The game's own loop for `seconds` of wall time: frames per second and CPU
// seconds per second.
void measureIdle(const char* name, double seconds)
{
    const double cpuStart = processSeconds();
    const Clock::time_point start = Clock::now();
    int frames = 0;
    while (secondsSince(start) < seconds) {
        application->frame();
        ++frames;
    }
    const double wall = secondsSince(start);
    report((std::string(name) + ".fps").c_str(), frames / wall);
    report((std::string(name) + ".cpu").c_str(), (processSeconds() - cpuStart) / wall);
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

// The shipped map whose file is largest.
DataMap* largestMap()
{
    DataMap* largest = nullptr;
    uintmax_t largestSize = 0;
    for (DataMap* record : database->maps) {
        std::error_code error;
        const uintmax_t size = fs::file_size(record->filename, error);
        if (!error && size > largestSize) {
            largest = record;
            largestSize = size;
        }
    }
    return largest;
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
    report((std::string(name) + ".characters").c_str(), static_cast<double>(host.map->characters.size()));
    report((std::string(name) + ".objects").c_str(), static_cast<double>(host.map->objects.size()));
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
    report((std::string(name) + ".ms").c_str(), total * 1000.0 / measuredFrames);
    delete host.map;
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
    const fs::path scratch = fs::temp_directory_path() / ("orbisca-game-benchmark-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::create_directory_symlink(fs::path(ORBISCA_SOURCE_DIR) / "data", scratch / "data");
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    std::ofstream("settings.json") << R"({"Game": {"Cutscenes": false}})";

    Application::stateTable = gameStates;
    Application::createPopup = gamePopup;
    application = new Application();
    framesUntil([] { return application->getCurrentState() == STATE_START; }, 10);
    report("startup.title_ms", secondsSince(launch) * 1000.0);
    report("limit.fps", settings->frameRate());
    report("focused", application->getWindow()->hasFocus() ? 1 : 0);
    measureIdle("idle.title", idleSeconds);

    json_t* newGame = json_pack("{s:b,s:s}", "New", 1, "Difficulty", "easy");
    const Clock::time_point picked = Clock::now();
    menuStartGame(nullptr, newGame);
    json_decref(newGame);
    if (!framesUntil([] { return world() != nullptr; }, 100)) {
        std::fprintf(stderr, "GameBenchmark: the new game did not reach its level\n");
        return 1;
    }
    report("startup.level_ms", secondsSince(picked) * 1000.0);
    framesUntil([] { return world()->mode == WORLD_PLAYING; }, fadeInLimit);
    measureWholeFrame();
    world()->openPauseMenu();
    application->frame();
    report("paused", world()->mode == WORLD_PAUSE ? 1 : 0);
    measureIdle("idle.pause", idleSeconds);

    DataMap* largest = largestMap();
    if (largest != nullptr) {
        std::printf("largest map: %s (%s)\n", largest->name, largest->filename);
        measureUpdate(largest, "map", false);
        measureUpdate(largest, "map2x", true);
    }

    delete application;
    application = nullptr;
    fs::current_path(previous);
    fs::remove_all(scratch);
    std::printf("--- figures\n");
    for (const auto& [name, value] : figures) {
        std::printf("%s %.4f\n", name.c_str(), value);
    }
    return 0;
}
