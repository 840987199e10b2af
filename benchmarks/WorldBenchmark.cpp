// The world's hot paths on generated maps:
// - loading a 256 by 128 tile map with more than 5,000 segments, against a
//   plain json_load_file of the same file (target: at most 3 times);
// - one simulated second of 32 walking bodies in one view over dense
//   geometry with 32 solid boxes (target: at most 2 ms a frame in Release);
// - a view-sized room of about 200 segments with enemies of every kind (their
//   weapons off) and ricocheting shots topped up each frame, the player sealed
//   in a box: Map::update a frame at 100 enemies and 500 shots (target: at
//   most 2 ms in Release), and the series of 25 to 200 enemies and 0 to 1,000
//   shots as ratios to their first value;
// - the same room with the particles of a busy level moving in it, updated
//   and drawn (target: at most 6 ms at 100 enemies, 500 shots and about 2000
//   particles), and its ratios when each of the three is doubled.
//
// Usage: WorldBenchmark [benchmark flags], with an X display (tiles are
// textures). It runs in a scratch working directory of its own.
#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/Style.h"
#include "core/content/DataCharacter.h"
#include "core/content/DataMap.h"
#include "core/content/DataProjectile.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/MusicPlayer.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Checksum.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "core/util/Utility.h"
#include "world/ai/AI.h"
#include "world/characters/Character.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/MapObject.h"
#include "world/physics/PhysicsGrid.h"
#include "world/weapons/Projectile.h"

#include <SFML/Graphics/Image.hpp>
#include <benchmark/benchmark.h>
#include <jansson.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "BusyParticles.h"

namespace fs = std::filesystem;
using namespace zev;

namespace {

constexpr int mapWidth = 256;
constexpr int mapHeight = 128;
constexpr int bodyCount = 32;
constexpr int boxCount = 32;
constexpr int framesPerSecond = 60;

int segmentCount = 0;
double loadSeconds = 0;
double parseSeconds = 0;
double frameSeconds = 0;
int onScreen = 0;

std::string layerData()
{
    std::string data = "[";
    for (int i = 0; i < mapWidth * mapHeight; ++i) {
        data += (i > 0 ? "," : "") + std::to_string(randomInt(0, 4));
    }
    return data + "]";
}

// A closed square outline of the given kind: five points, four segments.
std::string square(int id, const char* kind, float x, float y, float side)
{
    char text[256];
    std::snprintf(text, sizeof(text),
                  R"({"id": %d, "type": "%s", "x": %g, "y": %g, "polyline": [{"x": 0, "y": 0}, {"x": %g, "y": 0},)"
                  R"({"x": %g, "y": %g}, {"x": 0, "y": %g}, {"x": 0, "y": 0}]})",
                  id, kind, x, y, side, side, side, side);
    return text;
}

// Tiles on all four layers, 1,300 squares over the whole map, a dense first
// view of floors and ledges, and two camera areas.
void writeMap(const char* path)
{
    seedRandom(3);
    std::string phys;
    int id = 1;
    for (int n = 0; n < 1300; ++n, ++id) {
        phys += (n > 0 ? "," : "") +
            square(id, n % 5 == 0 ? "phys_platform" : "phys_solid", randomFloat(0.f, mapWidth * 16.f - 32.f),
                   randomFloat(300.f, mapHeight * 16.f - 32.f), 32.f);
        segmentCount += 4;
    }
    for (int row = 1; row <= 5; ++row) {
        for (int column = 0; column < 12; ++column, ++id) {
            phys += "," + square(id, "phys_solid", column * 32.f, row * 48.f, 16.f);
            segmentCount += 4;
        }
    }
    // The first view is a closed room, so the bodies stay in it.
    phys += R"(,{"id": 9999, "type": "phys_solid", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}, {"x": 384, "y": 0},)"
            R"({"x": 384, "y": 288}, {"x": 0, "y": 288}, {"x": 0, "y": 0}]})";
    segmentCount += 4;
    std::string tiles;
    for (int n = 0; n < 4; ++n) {
        tiles += (n > 0 ? "," : "") + std::string(R"({"id": )") + std::to_string(n) + R"(, "image": "tiles/t)" +
            std::to_string(n) + R"(.png"})";
    }
    std::string layers;
    for (const char* name : {"back", "wall", "block", "decor"}) {
        layers += std::string(R"({"type": "tilelayer", "name": ")") + name + R"(", "data": )" + layerData() + "},";
    }
    const std::string area = R"({"type": "area", "x": %d, "y": 0, "width": %d, "height": %d, )"
                             R"("properties": [{"name": "Track", "value": ""}]})";
    char areas[512];
    std::snprintf(areas, sizeof(areas), (area + "," + area).c_str(), 0, 2048, mapHeight * 16, 2048, 2048,
                  mapHeight * 16);
    std::ofstream(path) << R"({"width": )" << mapWidth << R"(, "height": )" << mapHeight
                        << R"(, "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "tiles": [)" << tiles
                        << R"(]}], "layers": [)" << layers << R"({"type": "objectgroup", "name": "phys", "objects": [)"
                        << phys << "]},"
                        << R"({"type": "objectgroup", "name": "camera", "objects": [)" << areas << "]}]}";
    for (int n = 0; n < 4; ++n) {
        sf::Image image;
        image.create(16, 16, sf::Color(40 * n, 80, 120));
        image.saveToFile("maps/tiles/t" + std::to_string(n) + ".png");
    }
}

// Walks back and forth and hops now and then.
class Pacer : public AI {
public:
    explicit Pacer(Character* owner)
        : AI(owner)
    {
    }
    void decide() override
    {
        owner->walk(direction);
        if (++frames % 40 == 0) {
            owner->jump();
        }
    }
    void onContact(PhysicsSegment* segment) override
    {
        if (segment->axis == AXIS_VERTICAL) {
            direction = -direction;
        }
    }
    int direction = 1;
    int frames = 0;
};

class Box : public MapObject {
public:
    Box(WorldHost* world, json_t* object)
        : MapObject(world, object)
    {
        solid = true;
        json_decref(object);
    }
};

struct World {
    World()
    {
        fs::create_directories("maps/tiles");
        logger = new Log(LOG_ERR + 1);
        checksum = new Checksum();
        dataStore = new DataStore();
        database = new Database();
        settings = new Settings(dataStore->data);
        style = new Style();
        progress = new Progress();
        language = new Language();
        screen = new Screen();
        for (const Screen::LayerSize& size : Screen::layerSizes) {
            screen->createLayer(size.layer, size.width, size.height, false);
        }
        controls = new Controls();
        musicPlayer = new MusicPlayer();
        soundPlayer = new SoundPlayer();
        frameTimer = new FrameTimer();
        // The level's title and the record lookups read the shipped data.
        database->load();
        language->loadTokens();
        style->load();
        writeMap("maps/big.json");
        json_t* entry = json_pack("{s:s}", "Filename", "maps/big.json");
        record = new DataMap(entry);
        json_decref(entry);
        writeRoom("maps/room.json");
        entry = json_pack("{s:s}", "Filename", "maps/room.json");
        room = new DataMap(entry);
        json_decref(entry);
    }

    ~World()
    {
        delete room;
        delete record;
        delete frameTimer;
        delete soundPlayer;
        delete musicPlayer;
        delete controls;
        delete screen;
        delete language;
        delete progress;
        delete style;
        delete settings;
        delete database;
        delete dataStore;
        delete checksum;
        delete logger;
    }

    static void writeRoom(const char* path);

    DataMap* record;
    DataMap* room;
};

World* world = nullptr;

// The room: its walls, the player's box in the middle and 48 posts of 8 by 8
// pixels in a grid, about 200 segments. The box has a second, outer wall: a
// shot stopped on a wall overlaps it by its radius, and would hit a player
// leaning on the other side of a single one.
constexpr float boxLeft = 176.f;
constexpr float boxTop = 128.f;
constexpr float boxSide = 32.f;

void World::writeRoom(const char* path)
{
    // The outer walls: the view's rectangle.
    std::string phys =
        R"({"id": 1, "type": "phys_solid", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}, {"x": 384, "y": 0},)"
        R"({"x": 384, "y": 288}, {"x": 0, "y": 288}, {"x": 0, "y": 0}]})";
    phys += "," + square(2, "phys_solid", boxLeft, boxTop, boxSide);
    phys += "," + square(3, "phys_solid", boxLeft - 8.f, boxTop - 8.f, boxSide + 16.f);
    int id = 4;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column, ++id) {
            phys += "," + square(id, "phys_solid", 28.f + column * 46.f, 20.f + row * 46.f, 8.f);
        }
    }
    std::ofstream(path)
        << R"({"width": 24, "height": 18, "tilewidth": 16, "tileheight": 16, "tilesets": [], )"
        << R"("layers": [{"type": "objectgroup", "name": "phys", "objects": [)" << phys
        << R"(]}, {"type": "objectgroup", "name": "camera", "objects": [{"type": "area", "x": 0, )"
        << R"("y": 0, "width": 384, "height": 288, "properties": [{"name": "Track", "value": ""}]}]}]})";
}

void MapLoad(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        WorldHost host;
        const auto start = std::chrono::steady_clock::now();
        Map* map = new Map(&host, world->record);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(map->physics->segments.size());
        delete map;
    }
    loadSeconds = total / static_cast<double>(state.iterations());
}

void PlainParse(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        json_t* root = json_load_file("maps/big.json", 0, nullptr);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(root);
        json_decref(root);
    }
    parseSeconds = total / static_cast<double>(state.iterations());
}

// A character of made-up numbers, without a record file.
DataCharacter* walkerRecord()
{
    static DataCharacter* record = nullptr;
    if (record == nullptr) {
        json_t* entry = json_pack("{s:{s:s,s:{s:i,s:i}},s:{s:i,s:i,s:i}}", "Game", "AI", "idle", "Hitbox", "X", 12, "Y",
                                  16, "Stats", "Speed", 100, "Jump", 250, "Gravity", 500);
        record = new DataCharacter(entry);
        json_decref(entry);
    }
    return record;
}

void OneSecondOfBodies(benchmark::State& state)
{
    WorldHost host;
    host.map = new Map(&host, world->record);
    Map* map = host.map;
    for (int n = 0; n < bodyCount; ++n) {
        const float x = 10.f + (n % 8) * 45.f;
        const float y = 10.f + (n / 8) * 60.f;
        Character* body = new Character(&host, walkerRecord(), sf::FloatRect(x, y, 12.f, 16.f));
        delete body->ai;
        body->ai = new Pacer(body);
        map->characters.push_back(body);
    }
    for (int n = 0; n < boxCount; ++n) {
        map->objects.push_back(new Box(&host,
                                       json_pack("{s:i,s:f,s:f,s:f,s:f}", "id", n + 1, "x", 8.0 + (n % 8) * 46.0, "y",
                                                 40.0 + (n / 8) * 60.0, "width", 16.0, "height", 8.0)));
    }
    sf::Vector2f centre(192.f, 144.f);
    map->camera->setTarget(&centre);
    frameTimer->setFixedStep(16667);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < framesPerSecond; ++frame) {
            frameTimer->tick();
            map->update();
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    frameSeconds = total / static_cast<double>(state.iterations()) / framesPerSecond;
    onScreen = 0;
    for (const Character* body : map->characters) {
        onScreen += body->isOnScreen() ? 1 : 0;
    }
    frameTimer->setFixedStep(0);
    delete host.map;
}

// A record of made-up numbers for each controller kind; flyers have no gravity.
DataCharacter* kindRecord(const char* ai)
{
    static std::map<std::string, DataCharacter*> records;
    DataCharacter*& record = records[ai];
    if (record == nullptr) {
        const bool flies = std::string("float cannon sniper follow leveler bouncer").find(ai) != std::string::npos;
        json_t* entry = json_pack("{s:{s:s,s:{s:i,s:i}},s:{s:i,s:i,s:i}}", "Game", "AI", ai, "Hitbox", "X", 10, "Y", 10,
                                  "Stats", "Speed", 60, "Jump", 250, "Gravity", flies ? 0 : 600);
        record = new DataCharacter(entry);
        json_decref(entry);
    }
    return record;
}

DataProjectile* ricochetRecord()
{
    static DataProjectile* record = nullptr;
    if (record == nullptr) {
        json_t* entry = json_pack("{s:{s:i,s:i}}", "Physics", "Radius", 2, "Bounces", 1000000);
        record = new DataProjectile(entry);
        json_decref(entry);
    }
    return record;
}

const char* const kinds[] = {"idle",   "float",  "crawl",   "cannon",  "sniper",
                             "jumper", "follow", "leveler", "bouncer", "thrower"};

// Outside the player's box, anywhere in the room.
sf::Vector2f roomPoint()
{
    sf::Vector2f point;
    do {
        point = sf::Vector2f(randomFloat(12.f, 372.f), randomFloat(12.f, 276.f));
    } while (point.x > boxLeft - 16.f && point.x < boxLeft + boxSide + 16.f && point.y > boxTop - 16.f &&
             point.y < boxTop + boxSide + 16.f);
    return point;
}

void topUpShots(WorldHost& host, size_t count)
{
    while (host.map->projectiles.size() < count) {
        Projectile* shot = new Projectile(&host, ricochetRecord());
        shot->team = Character::enemyTeam;
        shot->physics.position = roomPoint();
        shot->physics.velocity = setLength(vectorFromAngle(randomFloat(0.f, 6.2831853f)), 200.f);
        shot->launch();
        host.map->projectiles.push_back(shot);
    }
}

// Run with --benchmark_repetitions=N, a figure is the lowest of its N runs:
// on a shared machine the others' load only ever adds time.
void keepLowest(double& figure, double value)
{
    if (figure == 0.0 || value < figure) {
        figure = value;
    }
}

// Milliseconds a frame of Map::update, by (enemies, shots).
std::map<std::pair<int, int>, double> crowdMilliseconds;
int crowdDeaths = 0;

// The room with its enemies, the player sealed in its box, frames settled
// so the flyers reach the walls and the shots fill the room.
Character* fillRoom(WorldHost& host, int enemyCount, size_t shotCount)
{
    seedRandom(11);
    host.map = new Map(&host, world->room);
    for (int n = 0; n < enemyCount; ++n) {
        const sf::Vector2f at = roomPoint();
        host.map->characters.push_back(
            new Character(&host, kindRecord(kinds[n % 10]), sf::FloatRect(at.x - 5.f, at.y - 5.f, 10.f, 10.f)));
    }
    Character* player =
        new Character(&host, kindRecord("player"), sf::FloatRect(boxLeft + 8.f, boxTop + 8.f, 16.f, 16.f));
    host.player = player;
    host.map->camera->setTarget(&player->physics.position);
    host.map->characters.push_back(player);
    frameTimer->setFixedStep(16667);
    for (int frame = 0; frame < 60; ++frame) {
        frameTimer->tick();
        topUpShots(host, shotCount);
        host.map->update();
    }
    return player;
}

void EnemiesAndShots(benchmark::State& state)
{
    const int enemyCount = static_cast<int>(state.range(0));
    const size_t shotCount = static_cast<size_t>(state.range(1));
    WorldHost host;
    const int deaths = progress->deaths;
    fillRoom(host, enemyCount, shotCount);
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        frameTimer->tick();
        topUpShots(host, shotCount);
        const auto start = std::chrono::steady_clock::now();
        host.map->update();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    keepLowest(crowdMilliseconds[{enemyCount, static_cast<int>(shotCount)}], total * 1000.0 / frames);
    crowdDeaths += progress->deaths - deaths;
    frameTimer->setFixedStep(0);
    delete host.map;
}

// Milliseconds a frame of update and draw, by (enemies, shots, particle sets).
std::map<std::tuple<int, int, int>, double> busyMilliseconds;
std::map<std::tuple<int, int, int>, double> busyParticles;

// The crowded room with the particles of a busy level moving in it, its
// frame updated and drawn into the layers, the drawing waited for.
void CrowdWithParticles(benchmark::State& state)
{
    const int enemyCount = static_cast<int>(state.range(0));
    const size_t shotCount = static_cast<size_t>(state.range(1));
    const int copies = static_cast<int>(state.range(2));
    WorldHost host;
    fillRoom(host, enemyCount, shotCount);
    bench::BusyParticles particles(copies);
    for (int frame = 0; frame < 30; ++frame) {
        frameTimer->tick();
        particles.frame();
    }
    double total = 0;
    size_t live = 0;
    int frames = 0;
    for (auto _ : state) {
        frameTimer->tick();
        topUpShots(host, shotCount);
        const auto start = std::chrono::steady_clock::now();
        screen->clear();
        host.map->update();
        host.map->draw();
        particles.frame();
        bench::BusyParticles::flushLayers();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        live += particles.live();
        ++frames;
    }
    keepLowest(busyMilliseconds[{enemyCount, static_cast<int>(shotCount), copies}], total * 1000.0 / frames);
    busyParticles[{enemyCount, static_cast<int>(shotCount), copies}] = static_cast<double>(live) / frames;
    frameTimer->setFixedStep(0);
    delete host.map;
}

void printCrowds()
{
    const double base = crowdMilliseconds[{100, 500}];
    std::printf("100 enemies of every kind and 500 ricocheting shots in one room: %.3f ms a frame (target <= 2)%s\n",
                base, crowdDeaths > 0 ? " - the player died: the box leaks" : "");
    std::printf("enemies (500 shots):");
    for (int n : {25, 50, 100, 200}) {
        std::printf("  %d: %.2f", n, crowdMilliseconds[{n, 500}] / crowdMilliseconds[{25, 500}]);
    }
    std::printf("\nshots (100 enemies):");
    for (int n : {0, 250, 500, 1000}) {
        std::printf("  %d: %.2f", n, crowdMilliseconds[{100, n}] / crowdMilliseconds[{100, 0}]);
    }
    std::printf("\n");
    const double busy = busyMilliseconds[{100, 500, 1}];
    std::printf("the same with %.0f live particles, update and draw: %.3f ms a frame (target <= 6)\n",
                busyParticles[{100, 500, 1}], busy);
    std::printf("doubled (ratio to it): enemies %.2f, shots %.2f, particles %.2f (%.0f live)\n",
                busyMilliseconds[{200, 500, 1}] / busy, busyMilliseconds[{100, 1000, 1}] / busy,
                busyMilliseconds[{100, 500, 2}] / busy, busyParticles[{100, 500, 2}]);
}

BENCHMARK(MapLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(OneSecondOfBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(EnemiesAndShots)
    ->Args({25, 500})
    ->Args({50, 500})
    ->Args({100, 500})
    ->Args({200, 500})
    ->Args({100, 0})
    ->Args({100, 250})
    ->Args({100, 1000})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdWithParticles)
    ->Args({100, 500, 1})
    ->Args({200, 500, 1})
    ->Args({100, 1000, 1})
    ->Args({100, 500, 2})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "WorldBenchmark: needs an X display\n");
        // Counted as skipped by the suite's smoke run.
        return 77;
    }
    const fs::path scratch = fs::temp_directory_path() / ("orbisca-world-benchmark-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::create_directory_symlink(fs::path(ORBISCA_SOURCE_DIR) / "data", scratch / "data");
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    world = new World();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nMap of %dx%d tiles with %d segments: load %.2f ms, plain parse %.2f ms, ratio %.2f (target <= 3)\n",
                mapWidth, mapHeight, segmentCount, loadSeconds * 1000.0, parseSeconds * 1000.0,
                parseSeconds > 0 ? loadSeconds / parseSeconds : 0.0);
    std::printf("%d bodies (%d in view at the end) and %d solid boxes in one view: %.3f ms a frame (target <= 2)\n",
                bodyCount, onScreen, boxCount, frameSeconds * 1000.0);
    printCrowds();
    delete walkerRecord();
    delete world;
    fs::current_path(previous);
    fs::remove_all(scratch);
    return 0;
}
