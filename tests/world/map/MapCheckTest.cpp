// The checks of every shipped map: Tiled's own export reads the same through
// the loader (Tiled 1.8's known losses caught on fixtures of their own), each
// map builds and plays a few frames cleanly, and the grid, its queries and
// the tile lookups give what the plain rules give.
#include "core/content/DataCharacter.h"
#include "core/content/DataMap.h"
#include "core/util/JsonTree.h"
#include "core/util/JsonVectors.h"
#include "core/util/StringHelpers.h"
#include "core/util/Utility.h"
#include "support/WorldFixture.h"
#include "world/map/Area.h"
#include "world/map/Tile.h"
#include "world/map/Tileset.h"
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsGrid.h"

#include <SFML/Graphics/Image.hpp>
#include <fcntl.h>
#include <spawn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// Declared here so exportWithTiled can copy the test process's own environment into the Tiled
// child.
extern char** environ;

namespace zev {
namespace {

namespace fs = std::filesystem;

// The probe goes through the shell, so it is true only when a `tiled` command is found on PATH.
// The tests that need Tiled fail, not skip, when it is false.
bool haveTiled()
{
    return std::system("command -v tiled >/dev/null 2>&1") == 0;
}

// Tiled without a window, a home of its own and no shell between us and it.
int exportWithTiled(const std::string& source, const std::string& out, const std::string& home)
{
    // The two forced variables come first. Any inherited QT_QPA_PLATFORM or HOME entry is skipped,
    // so the child sees only the forced values. For example, an inherited HOME is replaced by the
    // scratch home.
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!startsWith(*entry, "QT_QPA_PLATFORM=") && !startsWith(*entry, "HOME=")) {
            environment.push_back(*entry);
        }
    }
    // envp holds pointers into the strings of `environment`, so that vector must stay alive and
    // unchanged until posix_spawnp has run.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    // posix_spawn takes the environment as a null-terminated array, like argv below.
    envp.push_back(nullptr);
    // The arguments reach Tiled as argv without a shell, so paths with spaces or shell characters
    // need no quoting.
    std::string args[] = {"tiled", "--export-map", "json", source, out};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Tiled's own output goes to /dev/null and stays out of the test output; only its exit status
    // is used.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks `tiled` up on PATH and returns an error number rather than setting errno.
    // Any nonzero value means no child started, and that is reported as -1.
    const int started = posix_spawnp(&pid, "tiled", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    // Waits for Tiled to finish. A normal exit gives its status, such as 1 for a map it rejects.
    // Death by a signal gives -1, the same as a failed start, so callers treat every nonzero
    // result as a rejection.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A null value prints as "(none)", so a missing member still shows in a reading.
std::string dump(const json_t* value)
{
    if (value == nullptr) {
        return "(none)";
    }
    // The compact form with sorted keys makes two equal JSON values print the same text whatever
    // their key order. JSON_ENCODE_ANY lets bare strings and numbers print too. json_dumps
    // allocates with malloc, so the text is copied and then freed.
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text;
    std::free(text);
    return result;
}

// Prints the rectangle as "(left, top, width, height)", for example "(0, 16, 32, 16)".
std::string rectText(const sf::FloatRect& r)
{
    std::ostringstream text;
    text << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
    return text.str();
}

// What the loader reads of the objects of the "objects", "characters" and
// "camera" groups, and the members Tiled 1.8 drops on the way.
std::vector<std::string> objectReadings(const json_t* root)
{
    // Readings are pushed in layer order, then object order, so two lists compare position by
    // position.
    std::vector<std::string> readings;
    size_t index;
    const json_t* layer;
    json_array_foreach(json_object_get(root, "layers"), index, layer)
    {
        const char* group = json_string_value(json_object_get(layer, "name"));
        // A layer whose name is missing or not a string, or which carries "class", gives one
        // marker line instead of its objects. That layer then shows as a difference.
        if (group == nullptr || json_object_get(layer, "class") != nullptr) {
            readings.push_back(std::string("layer ") + std::to_string(index) + " has no name or a \"class\"");
            continue;
        }
        // Layers of other groups add nothing to the readings.
        if (std::strcmp(group, "objects") != 0 && std::strcmp(group, "characters") != 0 &&
            std::strcmp(group, "camera") != 0) {
            continue;
        }
        size_t at;
        const json_t* object;
        json_array_foreach(json_object_get(layer, "objects"), at, object)
        {
            std::ostringstream text;
            // The rectangle is the one json_get_rect reads, so a value the loader reads
            // differently after export changes the line.
            text << group << " object " << json_integer_value(json_object_get(object, "id")) << ": type "
                 << dump(json_object_get(object, "type")) << ", class " << dump(json_object_get(object, "class"))
                 << ", name " << dump(json_object_get(object, "name")) << ", rectangle "
                 << rectText(json_get_rect(object));
            // Keying by property name sorts the properties, so their order in the file does not
            // matter. The count check records a repeated name once; the value shown is whatever
            // json_get_property returns for that name.
            std::map<std::string, std::string> properties;
            size_t n;
            const json_t* property;
            json_array_foreach(json_object_get(object, "properties"), n, property)
            {
                const char* name = json_string_value(json_object_get(property, "name"));
                if (name != nullptr && properties.count(name) == 0) {
                    // Tiled's command line cannot load the project, so it drops the class of a class
                    // property; the game finds a class by the property's name.
                    const char* type = json_string_value(json_object_get(property, "type"));
                    const bool isClass = type != nullptr && std::strcmp(type, "class") == 0;
                    // A property that is not a class property gets its propertytype appended,
                    // "(none)" when absent. An export that adds or drops a propertytype therefore
                    // changes the line.
                    properties[name] = dump(json_get_property(object, name)) +
                        (isClass ? "" : " of type " + dump(json_object_get(property, "propertytype")));
                }
            }
            for (const auto& [name, value] : properties) {
                text << ", property " << name << " " << value;
            }
            readings.push_back(text.str());
        }
    }
    return readings;
}

// Compares tiles by the pixels the loader copied into their atlases. Each atlas texture is read
// back into an image once per comparer and reused for every later tile on it.
class ImageCompare {
public:
    bool same(const Tile* a, const Tile* b)
    {
        // Two missing tiles count as the same; one missing and one present differ.
        if (a == nullptr || b == nullptr) {
            return a == b;
        }
        const sf::Image first = pixels(a);
        const sf::Image second = pixels(b);
        // The images are RGBA, 4 bytes per pixel, so a 16x16 tile compares 1024 bytes. The sizes
        // are checked first, so memcmp runs only over images of equal size.
        return first.getSize() == second.getSize() &&
            std::memcmp(first.getPixelsPtr(), second.getPixelsPtr(), first.getSize().x * first.getSize().y * 4) == 0;
    }

private:
    // The tile's image as the loader put it into its atlas.
    sf::Image pixels(const Tile* tile)
    {
        sf::Image image;
        // A tile without an atlas gives an empty 0x0 image. Two such tiles compare equal, while
        // either differs from a tile whose image loaded.
        if (tile->atlas == nullptr) {
            return image;
        }
        auto found = atlases.find(tile->atlas);
        if (found == atlases.end()) {
            found = atlases.emplace(tile->atlas, tile->atlas->copyToImage()).first;
        }
        // The copy is sized to the tile's rectangle and filled from that region of the cached
        // atlas image.
        image.create(static_cast<unsigned>(tile->rect.width), static_cast<unsigned>(tile->rect.height));
        image.copy(found->second, 0, 0, tile->rect);
        return image;
    }

    // Keyed by texture pointer. This only stays meaningful while both maps are alive, which holds
    // because the comparer lives inside compareReadings.
    std::map<const sf::Texture*, sf::Image> atlases;
};

// Every difference between what the loader reads of the source and of its export.
std::vector<std::string> compareReadings(const Map& source, const json_t* sourceRoot, const Map& copy,
                                         const json_t* copyRoot)
{
    std::vector<std::string> differences;
    // The cell loops below index both maps by the source's size, so a size mismatch ends the
    // comparison at once.
    if (source.size != copy.size || source.tileSize != copy.tileSize) {
        differences.push_back("the sizes differ");
        return differences;
    }
    ImageCompare images;
    for (int x = 0; x < source.size.x; ++x) {
        for (int y = 0; y < source.size.y; ++y) {
            for (int layer = 0; layer < MapCell::layerCount; ++layer) {
                const Tile* a = source.cells[x][y].tiles[layer];
                const Tile* b = copy.cells[x][y].tiles[layer];
                // A missing tile counts as gid 0. A cell differs when the gids differ or when the
                // pixels differ.
                if ((a != nullptr ? a->gid : 0) != (b != nullptr ? b->gid : 0) || !images.same(a, b)) {
                    differences.push_back("the tile of cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") on layer " + std::to_string(layer) + " differs");
                }
            }
        }
    }
    // Segments are matched by index, so the same segments in a different order count as
    // differences.
    const std::vector<PhysicsSegment*>& segments = source.physics->segments;
    const std::vector<PhysicsSegment*>& copied = copy.physics->segments;
    if (segments.size() != copied.size()) {
        differences.push_back("the number of segments differs");
    }
    // The loop only runs up to the shorter list; the count line above already covers any extra
    // segments.
    for (size_t i = 0; i < std::min(segments.size(), copied.size()); ++i) {
        if (segments[i]->kind != copied[i]->kind || segments[i]->geometry.a != copied[i]->geometry.a ||
            segments[i]->geometry.b != copied[i]->geometry.b) {
            differences.push_back("segment " + std::to_string(i) + " differs");
        }
    }
    if (source.areas.size() != copy.areas.size()) {
        differences.push_back("the number of areas differs");
    }
    for (size_t i = 0; i < std::min(source.areas.size(), copy.areas.size()); ++i) {
        if (source.areas[i]->rect != copy.areas[i]->rect || source.areas[i]->track != copy.areas[i]->track) {
            differences.push_back("area " + std::to_string(i) + " or its track differs");
        }
    }
    // Characters and bosses are compared by count only; their objects are compared through the
    // readings below.
    if (source.characters.size() != copy.characters.size() || source.bosses.size() != copy.bosses.size()) {
        differences.push_back("the characters differ");
    }
    const std::vector<std::string> objects = objectReadings(sourceRoot);
    const std::vector<std::string> exported = objectReadings(copyRoot);
    // The shorter list is padded with "nothing". With 3 source readings and 2 exported, the third
    // gives "<reading> reads as nothing".
    for (size_t i = 0; i < std::max(objects.size(), exported.size()); ++i) {
        const std::string a = i < objects.size() ? objects[i] : "nothing";
        const std::string b = i < exported.size() ? exported[i] : "nothing";
        if (a != b) {
            differences.push_back(a + " reads as " + b);
        }
    }
    return differences;
}

// The map check's problems with one map record, each naming the map and the rule.
class MapCheck {
public:
    // Creates scratch/home, which exportWithTiled passes to Tiled as its HOME.
    MapCheck(WorldHost& host, const std::string& scratch)
        : host(host)
        , scratch(scratch)
    {
        fs::create_directories(scratch + "/home");
    }

    // Exports the record's file with Tiled into scratch/<name>.json. It then reads both files
    // twice: as raw JSON for the object readings, and through the loader for cells, segments and
    // areas. A nonzero exit gives one problem and skips the reading; an empty result means the
    // export reads the same.
    std::vector<std::string> roundTrip(DataMap* record)
    {
        std::vector<std::string> problems;
        // Both paths are made absolute. An earlier export of a map with the same name is written
        // over.
        const std::string source = fs::absolute(record->filename).string();
        const std::string out = fs::absolute(scratch + "/" + record->name + ".json").string();
        const int status = exportWithTiled(source, out, fs::absolute(scratch + "/home").string());
        if (status != 0) {
            problems.push_back(named(record, "Tiled rejects it (exit " + std::to_string(status) + ")"));
            return problems;
        }
        // No error is asked for. A file jansson cannot parse gives null, and objectReadings then
        // finds no layers in it.
        json_t* sourceRoot = json_load_file(source.c_str(), 0, nullptr);
        json_t* copyRoot = json_load_file(out.c_str(), 0, nullptr);
        Map* original = read(record, record->filename);
        Map* copy = read(record, out);
        for (const std::string& difference : compareReadings(*original, sourceRoot, *copy, copyRoot)) {
            problems.push_back(named(record, "Tiled's export reads differently: " + difference));
        }
        delete copy;
        delete original;
        json_decref(copyRoot);
        json_decref(sourceRoot);
        return problems;
    }

    // The record's file read through the loader from another place.
    Map* read(DataMap* record, const std::string& file)
    {
        // The loader takes its file from record->filename, so that buffer is swapped to `file`
        // only while the Map is built, then restored. The record itself is left as it was.
        char saved[pathSize];
        copyText(saved, sizeof(saved), record->filename);
        copyText(record->filename, sizeof(record->filename), file.c_str());
        Map* map = new Map(&host, record);
        copyText(record->filename, sizeof(record->filename), saved);
        return map;
    }

    // For example: Map "Scratch": Tiled rejects it (exit 1).
    static std::string named(const DataMap* record, const std::string& rule)
    {
        return std::string("Map \"") + record->name + "\": " + rule;
    }

private:
    WorldHost& host;
    std::string scratch;
};

// The same answers worked out the slow, obvious way, with no index: every
// segment filed in every cell it meets, the query over those lists, and the
// first tile that carries a gid.
std::vector<PhysicsSegment*> plainQuery(const PhysicsGrid& grid, CollisionMask mask, const sf::FloatRect& rect)
{
    // With a positive extent the cells run from floor(start/side) to ceil((start+extent)/side),
    // end excluded: start 5, extent 20, side 10 gives cells 0 to 2. With zero extent both cells
    // touching the line are taken: start 20 gives cells 1 and 2, while start 25 gives only cell 2.
    // The result is clamped to the grid.
    auto range = [](float start, float extent, float side, int count, int& first, int& end) {
        if (extent == 0.f) {
            first = static_cast<int>(std::ceil(start / side)) - 1;
            end = static_cast<int>(std::floor(start / side)) + 1;
        } else {
            first = static_cast<int>(std::floor(start / side));
            end = static_cast<int>(std::ceil((start + extent) / side));
        }
        first = std::max(first, 0);
        end = std::min(end, count);
    };
    int firstColumn, endColumn, firstRow, endRow;
    range(rect.left, rect.width, PhysicsGrid::cellWidth, grid.columns, firstColumn, endColumn);
    range(rect.top, rect.height, PhysicsGrid::cellHeight, grid.rows, firstRow, endRow);
    std::vector<PhysicsSegment*> found;
    for (int column = firstColumn; column < endColumn; ++column) {
        for (int row = firstRow; row < endRow; ++row) {
            // Every segment is tested against every cell in range. `found` keeps first-met order
            // (column, then row, then grid.segments order) with each segment once, and the query
            // must match that order exactly.
            for (PhysicsSegment* segment : grid.segments) {
                if (intersectRect(segment->geometry, grid.cellRect(column, row)) && maskHasKind(mask, segment->kind) &&
                    std::find(found.begin(), found.end(), segment) == found.end()) {
                    found.push_back(segment);
                }
            }
        }
    }
    return found;
}

// A linear scan returns the earliest tile with the gid, so a repeated gid finds its first tile.
// Gid 0 always finds nothing.
Tile* plainFind(const Tileset& tileset, int64_t gid)
{
    if (gid == 0) {
        return nullptr;
    }
    for (Tile* tile : tileset.tiles) {
        if (tile->gid == gid) {
            return tile;
        }
    }
    return nullptr;
}

void expectPlainRules(Map* map, const std::string& name)
{
    const PhysicsGrid& grid = *map->physics;
    // Each cell's list must equal, element by element and in order, the segments whose geometry
    // meets that cell's rectangle, taken in grid.segments order.
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            std::vector<PhysicsSegment*> plain;
            for (PhysicsSegment* segment : grid.segments) {
                if (intersectRect(segment->geometry, grid.cellRect(column, row))) {
                    plain.push_back(segment);
                }
            }
            EXPECT_EQ(plain, grid.cell(column, row)) << name << ": cell " << column << ", " << row;
        }
    }
    // The fixed seed makes the same 1200 rectangles every run: three for each of 400 draws.
    seedRandom(5);
    std::vector<sf::FloatRect> rects;
    for (int n = 0; n < 400; ++n) {
        // Origins run from -40 up to the map's size times 16, so some rectangles start off the
        // map's left or top edge.
        const float x = randomFloat(-40.f, map->size.x * 16.f);
        const float y = randomFloat(-40.f, map->size.y * 16.f);
        rects.push_back({x, y, randomFloat(1.f, 500.f), randomFloat(1.f, 400.f)});
        // Zero-width rectangles with x snapped to a multiple of 384, and zero-height ones with y
        // snapped to a multiple of 288, drive the zero-extent branch of plainQuery.
        rects.push_back({std::round(x / 384.f) * 384.f, y, 0.f, 100.f});
        rects.push_back({x, std::round(y / 288.f) * 288.f, 100.f, 0.f});
    }
    std::vector<PhysicsSegment*> found;
    for (const sf::FloatRect& rect : rects) {
        for (CollisionMask mask : {playerMask, enemyMask, shotMask, probeMask}) {
            // `found` is reused by every call, so the comparison also checks that query replaces
            // its contents rather than adding to them.
            map->physics->query(found, mask, rect);
            EXPECT_EQ(plainQuery(grid, mask, rect), found) << name << ": query " << rectText(rect);
        }
    }
    for (const Tile* tile : map->tileset->tiles) {
        // Each tile's gid and its two neighbours are checked, so gaps and range ends between tiles
        // are checked as well.
        for (int64_t gid : {tile->gid - 1, tile->gid, tile->gid + 1}) {
            EXPECT_EQ(plainFind(*map->tileset, gid), map->tileset->find(gid)) << name << ": gid " << gid;
        }
    }
}

// The losses, the refusal and the clean case, on fixtures of their own.
class MapCheckTest : public test::WorldFixture {
protected:
    // maps/scratch.json is the file of the "Scratch" record, so writing the text and
    // round-tripping that record checks the text. Exports go to the "export" directory.
    std::vector<std::string> check(const std::string& text)
    {
        test::writeFile("maps/scratch.json", text);
        MapCheck mapCheck(host, "export");
        return mapCheck.roundTrip(database->getMap("Scratch"));
    }

    static std::string rooms() { return test::readFile("maps/rooms.json"); }

    // Only the first match is replaced. A `from` that is not found records a failure and returns
    // the text unchanged, so a fixture that no longer contains it shows up.
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

TEST_F(MapCheckTest, TiledsExportLossesAndRefusalsFailTheirFixtures)
{
    if (!haveTiled()) {
        FAIL() << "the map check needs Tiled: apt-get install tiled";
    }
    EXPECT_EQ(std::vector<std::string>{}, check(rooms())) << "a map in the subset reads the same";

    // This text must appear exactly like this in rooms.json, because two cases splice around it.
    const std::string area = R"({"name": "Track", "type": "string", "value": "Cave"})";
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    // Each case holds the text to check and the start of its first expected problem line.
    const Case cases[] = {
        {"a map Tiled rejects", test::readFile("maps/broken.json"),                                 "Map \"Scratch\": Tiled rejects it (exit 1)"},
        { "a real in an integer field", replaced(rooms(),                                            "\"tilewidth\": 16,",                                                                   "\"tilewidth\": 16.0,"),
         "Map \"Scratch\": Tiled's export reads differently: the sizes differ"},
        {                                                                   "two properties of one name", replaced(rooms(),                                      area,                                                        R"({"name": "Track", "value": ""}, )" + area),
         "Map \"Scratch\": Tiled's export reads differently: area 1 or its track differs"},
        {                                                        "a class",                    replaced(rooms(),                               R"("type": "area")",                                     R"("type": "area", "class": "area")"),
         "Map \"Scratch\": Tiled's export reads differently: camera object 3: type \"area\", class \"area\""},
        {                                     "a property type",
         replaced(rooms(), area,                                                     R"({"name": "Track", "type": "string", "propertytype": "Song", "value": "Cave"})"),
         "Map \"Scratch\": Tiled's export reads differently: camera object 4: type \"area\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = check(c.text);
        ASSERT_FALSE(problems.empty()) << c.what;
        // find returns 0 only when the line starts with the expected text, so the rest of the line
        // may vary.
        EXPECT_EQ(0u, problems[0].find(c.problem)) << c.what << ": " << problems[0];
    }
}

TEST_F(MapCheckTest, TheFixturesGridQueriesAndTilesFollowThePlainRules)
{
    expectPlainRules(loadMap("Rooms"), "Rooms");
    expectPlainRules(loadMap("Loader"), "Loader");
}

class ShippedMapsTest : public test::ShippedMapsFixture {
protected:
    test::ScriptedInput input;
};

TEST_F(ShippedMapsTest, EveryMapSurvivesTiledsExport)
{
    if (!haveTiled()) {
        FAIL() << "the map check needs Tiled: apt-get install tiled";
    }
    WorldHost host;
    MapCheck mapCheck(host, "export");
    // A single host and scratch directory serve every map, and each map's problems are reported
    // separately.
    for (DataMap* record : database->maps) {
        EXPECT_EQ(std::vector<std::string>{}, mapCheck.roundTrip(record));
    }
}

TEST_F(ShippedMapsTest, EveryMapBuildsAndPlaysCleanlyByThePlainRules)
{
    for (DataMap* record : database->maps) {
        // The log is rebuilt for each map, so problemLines counts only the lines of this map.
        services.rebuild(test::SERVICE_LOG);
        WorldHost host;
        host.map = new Map(&host, record);
        // Empty cells mark a map that did not load.
        if (host.map->cells.empty()) {
            // A map that did not load has nothing to check; the rest still are.
            ADD_FAILURE() << record->name << ": the map did not load";
            delete host.map;
            continue;
        }
        EXPECT_GE(host.map->areas.size(), 2u) << record->name << ": a camera area and the whole map";
        ASSERT_NE(nullptr, record->player) << record->name;
        // The player starts at checkpointPosition(-1) and is added to the map's characters. That
        // way update, touchObjects and draw include it, and the camera follows its position.
        Character* player = new Character(&host, record->player, host.map->checkpointPosition(-1));
        host.player = player;
        host.map->camera->setTarget(&player->physics.position);
        host.map->characters.push_back(player);
        test::FrameStepper stepper(input);
        // 30 frames with no input held; each frame updates, touches objects and draws, in that
        // order.
        stepper.run(30, test::holdNothing, [&host](int) {
            host.map->update();
            host.map->touchObjects(host.player);
            host.map->draw();
        });
        EXPECT_TRUE(player->alive) << record->name;
        EXPECT_EQ(0, problemLines()) << record->name << "\n" << logText();
        // The grid must still follow the plain rules after play, not only right after loading.
        expectPlainRules(host.map, record->name);
        delete host.map;
    }
}

} // namespace
} // namespace zev
