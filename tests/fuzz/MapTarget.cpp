// A Tiled map file loaded into a level over the shipped records, with the
// shipped tiles beside it, then played for a few frames by the record's player
// the way the world process plays it: the level's update and the player's
// touches on a fixed step and a fixed seed, then the level's drawing.
#include "core/app/FrameTimer.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "support/FrameStepper.h"
#include "support/ScriptedInput.h"
#include "support/Services.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"
#include "world/characters/Character.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"

#include <jansson.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace zev::fuzz {

namespace {

const char* const mapFile = "fuzz.json";

// Long enough for the player to land, walk into things and jump; short
// enough for thousands of maps a minute.
const test::HeldRun playerScript[] = {
    {10, test::holdRight                 },
    {1,  test::holdRight | test::holdJump},
    {10, test::holdLeft | test::holdUp   },
    {1,  test::holdJump                  },
    {8,  test::holdDown                  },
};

test::ScriptedInput* input = nullptr;
test::Services* services = nullptr;
// The shipped map record the level is made from, its file the fuzzed one.
DataMap* record = nullptr;

bool isUnsafeImage(const char* image)
{
    return image != nullptr && (std::strstr(image, "..") != nullptr || image[0] == '/');
}

// The same walk as the loader's: every tile image of every tileset.
bool hasUnsafeTileImage(const std::string& bytes)
{
    json_t* root = json_loadb(bytes.data(), bytes.size(), 0, nullptr);
    bool unsafe = false;
    size_t index;
    const json_t* tileset;
    json_array_foreach(json_object_get(root, "tilesets"), index, tileset)
    {
        size_t at;
        const json_t* tile;
        json_array_foreach(json_object_get(tileset, "tiles"), at, tile)
        {
            unsafe = unsafe || isUnsafeImage(json_string_value(json_object_get(tile, "image")));
        }
    }
    json_decref(root);
    return unsafe;
}

// The first shipped map's record under its own name (its title, its place in
// the save), its file moved to fuzz.json beside the shipped maps, so tile
// images are found where the shipped maps find theirs.
DataMap* makeRecord()
{
    json_t* maps = json_object_get_branch(dataStore->data, "Data.Game.Map");
    const char* name = json_object_iter_key(json_object_iter(maps));
    if (name == nullptr) {
        fuzzFailure("the shipped data holds no map record");
    }
    json_t* copy = json_deep_copy(json_object_get(maps, name));
    const std::string shipped = json_string_value(json_object_get(copy, "Filename"));
    const std::string moved = (fs::path(shipped).parent_path() / mapFile).string();
    json_object_set_new(copy, "Filename", json_string(moved.c_str()));
    DataMap* made = new DataMap(copy);
    made->setName(name);
    json_decref(copy);
    return made;
}

void prepare()
{
    enterScratch("map");
    test::copyGameData(test::shippedGameData);
    input = new test::ScriptedInput();
    services = new test::Services(test::upTo(test::SERVICE_FRAME_TIMER).loadDatabase().createLayers());
    language->loadTokens();
    record = makeRecord();
}

void play()
{
    test::TestWorld host;
    seedRandom(1);
    host.map = new Map(&host, record);
    const sf::FloatRect start = host.map->checkpointPosition(progress->checkpoint());
    host.player = new Character(&host, record->player, start);
    host.map->camera->setTarget(&host.player->physics.position);
    host.map->characters.push_back(host.player);
    test::FrameStepper stepper(*input);
    for (const test::HeldRun& run : playerScript) {
        stepper.run(run.frames, run.held, [&host](int) {
            host.map->update();
            host.map->touchObjects(host.player);
        });
    }
    // Drawn once: the software renderer of a virtual display spends more on
    // a frame's pixels than the rest of a run costs.
    host.map->draw();
    delete host.map;
    host.map = nullptr;
}

int run(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (hasUnsafeTileImage(bytes) || !writeFuzzFile(record->filename, bytes)) {
        return -1;
    }
    // Every map starts on a new game: no save, no records, an empty log.
    clearScratch({"data"});
    services->rebuild(test::SERVICE_LOG);
    services->rebuild(test::SERVICE_RECORDS);
    services->rebuild(test::SERVICE_PROGRESS);
    play();
    return 0;
}

void finish()
{
    delete record;
    record = nullptr;
    delete services;
    services = nullptr;
    delete input;
    input = nullptr;
    leaveScratch();
}

} // namespace

const FuzzTarget mapTarget = {"map", prepare, run, finish, true};

} // namespace zev::fuzz
