/*
 * Tests the map loader by writing small JSON maps to maps/scratch.json, loading them through the
 * fixture, and checking the log afterwards: the level and text of each line and the count of
 * problem lines. They also check the cells, tiles, segments and areas the load produced. Most
 * cases rebuild the log service first, so the counts cover one load. After bad input a player is
 * added and a few frames are played and drawn, so a map read with faults must still run. The fault
 * summary line is checked exactly, including its fixed order of kinds and its absence for clean
 * maps.
 */
#include "core/content/DataMap.h"
#include "support/SpecialFiles.h"
#include "support/WorldFixture.h"
#include "world/map/Area.h"
#include "world/map/Tile.h"
#include "world/map/Tileset.h"
#include "world/physics/PhysicsGrid.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zev {
namespace {

using test::SolidBox;

class MapLoaderTest : public test::WorldFixture {
protected:
    // A 2 by 2 map with one tile, a floor, a character and an area; `layers`
    // and `top` replace the parts a case changes.
    static std::string
    mapText(const std::string& layers,
            const std::string& top = R"("width": 2, "height": 2, "tilewidth": 16, "tileheight": 16)",
            const std::string& tilesets = R"([{"firstgid": 1, "tiles": [{"id": 0, "image": "tiles/red.png"}]}])")
    {
        // For example, mapText("") gives the 2 by 2 map with the one-tile tileset and "layers":
        // [].
        return "{" + top + R"(, "tilesets": )" + tilesets + R"(, "layers": [)" + layers + "]}";
    }

    // Indexes cells[x][y] without bounds checks, so it is only valid after a load that filled the
    // cells.
    Tile* tileAt(int x, int y, int layer) { return host.map->cells[x][y].tiles[layer]; }

    // The loader's line for a map it read with faults, with the faults named.
    static std::string faultLine(const std::string& faults)
    {
        // With an empty argument this is the common prefix of every fault line, which the fault
        // test counts to show that at most one such line appears.
        return "Map \"maps/scratch.json\" read with faults: " + faults;
    }
};

TEST_F(MapLoaderTest, BadInputIsLoggedAndSkipped)
{
    // A 2 by 2 back layer with gid 1 on one diagonal and empty cells on the other.
    const std::string good = R"({"type": "tilelayer", "name": "back", "data": [1, 0, 0, 1]})";
    struct Case {
        const char* what;
        std::string text;
        const char* level;
        std::string line;
    };
    // A real 16.0 reads as 0 and a missing width reads as 0; 257 is a side the loader does not
    // take, and 100000 by 100000 is too many cells. Each gives one ERR line naming the size as
    // read.
    const Case cases[] = {
        {"tile size 16.0",                                                       mapText(good,          R"("width": 2, "height": 2, "tilewidth": 16.0, "tileheight": 16)"),                 "ERR",
         "Map size 2x2 with tiles of 0x16 is not usable: \"maps/scratch.json\""},
        {"tile size 0",                                                                      mapText(good,                                                                               R"("width": 2, "height": 2, "tilewidth": 16, "tileheight": 0)"),                                                                                "ERR",
         "Map size 2x2 with tiles of 16x0 is not usable: \"maps/scratch.json\""},
        {"tile size -16", mapText(good,                      R"("width": 2, "height": 2, "tilewidth": -16, "tileheight": 16)"),                                                                                          "ERR",
         "Map size 2x2 with tiles of -16x16 is not usable: \"maps/scratch.json\""},
        {"tile side 257",                                                                 mapText(good,                      R"("width": 2, "height": 2, "tilewidth": 257, "tileheight": 16)"),                                                                                                        "ERR",
         "Map size 2x2 with tiles of 257x16 is not usable: \"maps/scratch.json\""},
        {"10^5 by 10^5",     mapText(good,R"("width": 100000, "height": 100000, "tilewidth": 16, "tileheight": 16)"),
         "ERR",                                                                                                                                                                                                                                              "Map size 100000x100000 with tiles of 16x16 is not usable: \"maps/scratch.json\""},
        {"no width",                                                      mapText(good,  R"("height": 2, "tilewidth": 16, "tileheight": 16)"),                                                                                                                                                                             "ERR",
         "Map size 0x2 with tiles of 16x16 is not usable: \"maps/scratch.json\""},
        {"a layer without type",                                                             mapText(R"({"name": "back", "data": [1, 1, 1, 1]})"),                 "WARN",
         "Unknown map layer type \"\""},
        {"a layer of another type",                                                                      mapText(R"({"type": "imagelayer", "name": "sky"})"),                                                                      "WARN",
         "Unknown map layer type \"imagelayer\""                                                                                                                                                     },
        {"a group without name",                                                                      mapText(R"({"type": "objectgroup", "objects": []})"),                                                                   "WARN",
         "Unknown map layer \"\""                                                                                     },
        {"an object without type",                                                                      mapText(R"({"type": "objectgroup", "name": "objects", "objects": [{"id": 1}]})"),
         "WARN",                               "Unknown map object type \"\""},
        {"a character without type",
         mapText(R"({"type": "objectgroup", "name": "characters", "objects": [{"id": 1, "name": "Walker"}]})"),                                                          "WARN",
         "Unknown character type \"\""                                                                                                                                        },
        {"a character without record",
         mapText(
             R"({"type": "objectgroup", "name": "characters", "objects": [{"id": 1, "type": "character", "name": "Nobody"}]})"),
         "ERR",                                                                             "Object 'Nobody' is not found"                                                                                                                                                 },
        {"a character without name",
         mapText(R"({"type": "objectgroup", "name": "characters", "objects": [{"id": 1, "type": "character"}]})"),
         "ERR",                                                            "Attempt to get NULL object"                                                                                                                                                                                                                                                                                                                  },
        {"a boss without record",
         mapText(
             R"({"type": "objectgroup", "name": "characters", "objects": [{"id": 1, "type": "boss", "name": "Big"}]})"),
         "ERR",                                                                          "Object 'Big' is not found"                                                                                                                                                                                                                                                                                                                  },
        {"a camera object without type",
         mapText(
             R"({"type": "objectgroup", "name": "camera", "objects": [{"x": 0, "y": 0, "width": 32, "height": 32}]})"),
         "WARN",                                                                    "Expected area instead of \"\""                                                                                                                                                                                                                                                                                                                  },
        {"an area without Track",
         mapText(
             R"({"type": "objectgroup", "name": "camera", "objects": [{"type": "area", "x": 0, "y": 0, "width": 32, "height": 32}]})"),
         "ERR",                                                                     "JSON property 'Track' is not found"                                                                                                                                                                                                                                                                                                                 },
    };
    for (const Case& c : cases) {
        services.rebuild(test::SERVICE_LOG);
        Map* map = loadText(c.text);
        // Exactly one line of the expected level and text, and exactly one problem line in all, so
        // the bad input is reported once and nothing else complains about it.
        EXPECT_EQ(1, countLines(c.level, c.line)) << c.what << "\n" << logText();
        EXPECT_EQ(1, problemLines()) << c.what << "\n" << logText();
        // No objects, characters or bosses survive a faulty load.
        EXPECT_TRUE(map->objects.empty() && map->characters.empty() && map->bosses.empty()) << c.what;
        // Even after faulty input the map must take a player, play 2 frames and draw.
        addPlayer({0.f, 0.f, 16.f, 16.f});
        play(2);
        map->draw();
    }
}

TEST_F(MapLoaderTest, UnreadableFilesLeaveTheMapEmpty)
{
    // Truncated JSON; the line ends with the parser's reason after "(".
    loadText("{\"width\": 2,");
    // Both map lists stay empty, so the map has no cells and no areas at all, not even the
    // whole-map area.
    EXPECT_NE(std::string::npos, logText().find("[ ERR  ]: Error loading map: \"maps/scratch.json\" ("));
    EXPECT_TRUE(host.map->cells.empty());
    EXPECT_TRUE(host.map->areas.empty());

    // The NoFolder record's file sits outside any folder, which the loader refuses by name before
    // reading it.
    test::writeFile("nofolder.json", mapText(""));
    services.rebuild(test::SERVICE_LOG);
    Map* map = loadMap("NoFolder");
    EXPECT_EQ(1, countLines("ERR", "Filename does not seem ok: \"nofolder.json\""));
    EXPECT_TRUE(map->cells.empty());
    EXPECT_TRUE(map->areas.empty());
}

// No file at the map's name, or at a tile's image: the record counts nothing,
// the map or the tile stays empty as for a missing file, and nothing waits.
TEST_F(MapLoaderTest, NoFileAtTheMapOrATileLeavesItEmptyAndNeverWaits)
{
    // Gid 2 points to tiles/odd.png, which each pass replaces with a special file while gid 1
    // keeps a normal image.
    const std::string tiled = mapText(
        R"({"type": "tilelayer", "name": "back", "data": [1, 2, 0, 0]})",
        R"("width": 2, "height": 2, "tilewidth": 16, "tileheight": 16)",
        R"([{"firstgid": 1, "tiles": [{"id": 0, "image": "tiles/red.png"}, {"id": 1, "image": "tiles/odd.png"}]}])");
    // The cast is needed because getMap returns a const record; postLoad runs again for each kind
    // of special file inside the time limit.
    DataMap* record = const_cast<DataMap*>(database->getMap("Scratch"));
    for (const test::SpecialFile& kind : test::specialFiles) {
        SCOPED_TRACE(kind.what);
        test::placeSpecialFile("maps/scratch.json", kind);
        services.rebuild(test::SERVICE_LOG);
        Map* map = nullptr;
        // A load that blocks on the special file fails this check after 5 seconds instead of
        // hanging the test.
        EXPECT_TRUE(test::finishesWithin(std::chrono::seconds(5), [&] {
            record->postLoad();
            map = loadMap("Scratch");
        }));
        const std::string mapLine = std::string("Error loading map: \"maps/scratch.json\" (") + kind.reason + ")";
        // Two such lines are expected, for the two reads in the lambda: postLoad and loadMap.
        EXPECT_EQ(2, countLines("ERR", mapLine)) << logText();
        EXPECT_EQ(2, problemLines());
        EXPECT_TRUE(map->cells.empty() && map->areas.empty());

        // The special map file is removed first, so loadText can write a normal map file in its
        // place.
        std::filesystem::remove_all("maps/scratch.json");
        test::placeSpecialFile("maps/tiles/odd.png", kind);
        services.rebuild(test::SERVICE_LOG);
        EXPECT_TRUE(test::finishesWithin(std::chrono::seconds(5), [&] { map = loadText(tiled); }));
        const std::string tileLine = std::string("Error loading image: 'maps/tiles/odd.png' (") + kind.reason + ")";
        EXPECT_EQ(1, countLines("ERR", tileLine)) << logText();
        EXPECT_EQ(1, problemLines());
        // The tile whose image failed still exists but has no atlas; the other tile keeps its
        // atlas, so only the failed image is lost.
        ASSERT_NE(nullptr, tileAt(1, 0, TILE_BACK));
        EXPECT_EQ(nullptr, tileAt(1, 0, TILE_BACK)->atlas);
        EXPECT_NE(nullptr, tileAt(0, 0, TILE_BACK)->atlas);
    }
}

// What Tiled accepts silently but the loader cannot use gives no tile, and
// the map's line says so.
TEST_F(MapLoaderTest, GidsThatFindNoTileLeaveTheCellEmpty)
{
    // `tiled` says whether cell (0, 0) gets a tile; an empty `fault` means a clean load with no
    // fault line at all.
    struct Case {
        const char* what;
        std::string data;
        std::string tilesets;
        bool tiled;
        const char* fault;
    };
    const std::string plain = R"([{"firstgid": 1, "tiles": [{"id": 0, "image": "tiles/red.png"}]}])";
    const char* const lostGid = "1 gid without a tile left empty";
    const char* const shortLayer = "1 short tile layer filled with empty cells";
    // 2147483649 is 2^31 + 1, gid 1 with the top bit set, and it finds no tile. A firstgid of 2^40
    // still works as a 64-bit gid, while the largest int64 firstgid with id 2 gives gid 1 no tile.
    // A tilesets object that is not an array reads as no tilesets.
    const Case cases[] = {
        {"a plain gid",                "[1, 0, 0, 0]",             plain,                          true,  ""        },
        {"short data",                 "[1]",                      plain,                          true,  shortLayer},
        {"real gids",                  "[1.0, 0, 0, 0]",           plain,                          false, lostGid   },
        {"flip bits",                  "[2147483649, 0, 0, 0]",    plain,                          false, lostGid   },
        {"encoded data",               "\"AQAAAA==\"",             plain,                          false, shortLayer},
        {"a gid no tile has",          "[7, 0, 0, 0]",             plain,                          false, lostGid   },
        {"a huge firstgid",            "[1099511627776, 0, 0, 0]",
         R"([{"firstgid": 1099511627776, "tiles": [{"id": 0, "image": "tiles/red.png"}]}])",       true,  ""        },
        {"a firstgid that wraps",      "[1, 0, 0, 0]",
         R"([{"firstgid": 9223372036854775807, "tiles": [{"id": 2, "image": "tiles/red.png"}]}])", false, lostGid   },
        {"tilesets of the wrong type", "[1, 0, 0, 0]",             "{\"firstgid\": 1}",            false, lostGid   },
    };
    for (const Case& c : cases) {
        services.rebuild(test::SERVICE_LOG);
        loadText(mapText(R"({"type": "tilelayer", "name": "back", "data": )" + c.data + "}",
                         R"("width": 2, "height": 2, "tilewidth": 16, "tileheight": 16)", c.tilesets));
        EXPECT_EQ(c.tiled, tileAt(0, 0, TILE_BACK) != nullptr) << c.what;
        // Cell (1, 1) is 0 or missing in every case, so it must stay empty.
        EXPECT_EQ(nullptr, tileAt(1, 1, TILE_BACK)) << c.what;
        const bool faulty = c.fault[0] != '\0';
        EXPECT_EQ(faulty ? 1 : 0, problemLines()) << c.what << "\n" << logText();
        EXPECT_EQ(faulty ? 1 : 0, countLines("WARN", faultLine(c.fault))) << c.what << "\n" << logText();
    }
}

// One line per map, whatever it holds, the faults counted by kind in a fixed
// order; nothing for a clean map, nor for what another line already reports.
TEST_F(MapLoaderTest, AMapReadWithFaultsSaysSoInOneLine)
{
    // These helpers build the JSON pieces of a layer, a group, a rectangle and the objects, so
    // each case states only the fields it changes.
    const auto tiles = [](const std::string& name, const std::string& gids) {
        return R"({"type": "tilelayer", "name": ")" + name + R"(", "data": [)" + gids + "]}";
    };
    const auto group = [](const std::string& name, const std::string& objects) {
        return R"({"type": "objectgroup", "name": ")" + name + R"(", "objects": [)" + objects + "]}";
    };
    const auto rect = [](const std::string& x, const std::string& y, const std::string& width,
                         const std::string& height) {
        return R"("x": )" + x + R"(, "y": )" + y + R"(, "width": )" + width + R"(, "height": )" + height;
    };
    const auto water = [](const std::string& at) { return R"({"id": 1, "type": "trigger_water", )" + at + "}"; };
    const auto walker = [](const std::string& at) {
        return R"({"id": 2, "type": "character", "name": "Walker", )" + at + "}";
    };
    const auto area = [](const std::string& at) {
        return R"({"type": "area", "properties": [{"name": "Track", "type": "string", "value": ""}], )" + at + "}";
    };
    const auto outline = [](const std::string& x, const std::string& points) {
        return R"({"x": )" + x + R"(, "y": 0, "polyline": [)" + points + "]}";
    };
    const std::string back = tiles("back", "1, 0, 0, 1");
    const std::string floor = R"({"x": 0, "y": 32}, {"x": 32, "y": 32})";
    const std::string farTiles = tiles("back", "1, 9, 9, 1");
    const std::string shortTiles = tiles("wall", "1, 1");
    const std::string onePoint = group("phys", outline("0", R"({"x": 0, "y": 32})"));
    const std::string farWater = group("objects", water(rect("1e39", "0", "32", "16")));
    const std::string mirroredWater = group("objects", water(rect("32", "32", "-32", "16")));
    const std::string top = R"("width": 2, "height": 2, "tilewidth": 16, "tileheight": 16)";
    // The clean map has a tile layer, a two-point floor, a water trigger, a zero-size Walker and a
    // camera area; it must give no problem line and no fault line.
    const std::string clean = back + "," + group("phys", outline("0", floor)) + "," +
        group("objects", water(rect("0", "16", "32", "16"))) + "," +
        group("characters", walker(rect("16", "0", "0", "0"))) + "," +
        group("camera", area(rect("0", "0", "32", "32")));
    const std::string shortLayers = shortTiles + R"(, {"type": "tilelayer", "name": "block"})";
    const std::string shortOutlines = group("phys", outline("0", R"({"x": 0, "y": 32})") + "," + outline("0", ""));
    // Each of the five objects carries one huge or non-finite coordinate: 1e39 is beyond the float
    // range, and the other values are large finite ones. Each counts once.
    const std::string huge = back + "," + group("objects", water(rect("0", "0", "1e30", "16"))) + "," +
        group("characters", walker(rect("16", "-16777220", "0", "0"))) + "," +
        group("camera", area(rect("0", "0", "32", "1e20"))) + "," +
        group("phys", outline("0", R"({"x": 0, "y": 32}, {"x": 1e30, "y": 32})") + "," + outline("1e39", floor));
    // The water and the area each have one negative side, giving 2 objects with a negative size.
    const std::string negative = back + "," + mirroredWater + "," + group("camera", area(rect("0", "32", "32", "-32")));
    const std::string everyKind = farTiles + "," + shortTiles + "," + onePoint + "," + farWater + "," + mirroredWater;
    // Objects that already get a line of their own for an unknown type, a missing record or a
    // non-area camera object are not counted again, even at these far coordinates.
    const std::string nowhere = rect("1e39", "0", "-1", "0");
    const std::string leftOut = back + "," + group("objects", R"({"id": 1, "type": "obj_nothing", )" + nowhere + "}") +
        "," + group("characters", R"({"id": 2, "type": "character", "name": "Nobody", )" + nowhere + "}") + "," +
        group("camera", R"({"type": "zone", )" + nowhere + "}");

    struct Case {
        const char* what;
        std::string layers;
        std::string fault;
        int problems;
    };
    // farTiles has two gid-9 cells while only gid 1 exists. shortLayers holds one layer with 2 of
    // 4 gids and one with no data. The fault kinds always appear in one fixed order: gids, short
    // layers, outlines, coordinates, negative sizes.
    const Case cases[] = {
        {"a clean map with a point object",           clean,                     "",                                            0},
        {"gids beyond the tilesets",                  farTiles,                  "2 gids without a tile left empty",            1},
        {"a layer cut short and one without data",    shortLayers,               "2 short tile layers filled with empty cells", 1},
        {"an empty list of layers",                   "",                        "no layers",                                   1},
        {"outlines of one point and of none",         shortOutlines,             "2 outlines of fewer than two points dropped", 1},
        {"an object beyond a float",                  back + "," + farWater,     "1 object at non-finite or huge coordinates",  1},
        {"huge coordinates in every group",           huge,                      "5 objects at non-finite or huge coordinates", 1},
        {"negative sizes",                            negative,                  "2 objects with a negative size",              1},
        {"two kinds at once",                         farTiles + "," + onePoint,
         "2 gids without a tile left empty, 1 outline of fewer than two points dropped",                                        1},
        {"every kind a map with layers can have",     everyKind,
         "2 gids without a tile left empty, 1 short tile layer filled with empty cells, 1 outline of fewer than two "
         "points dropped, 1 object at non-finite or huge coordinates, 1 object with a negative size",                           1},
        {"objects left out with a line of their own", leftOut,                   "",                                            3},
    };
    // The first count demands at most one fault line of any text; the second demands that this
    // line match `fault` exactly.
    const auto check = [this](const char* what, const std::string& text, const std::string& fault, int problems) {
        services.rebuild(test::SERVICE_LOG);
        Map* map = loadText(text);
        EXPECT_EQ(problems, problemLines()) << what << "\n" << logText();
        const int lines = fault.empty() ? 0 : 1;
        EXPECT_EQ(lines, test::countInLog("[ WARN ]: " + faultLine(""))) << what << "\n" << logText();
        EXPECT_EQ(lines, countLines("WARN", faultLine(fault))) << what << "\n" << logText();
        // Play is only tried when the map loaded cells, since unusable sizes leave it empty.
        if (!map->cells.empty()) {
            addPlayer({0.f, 0.f, 16.f, 16.f});
            play(2);
            map->draw();
        }
    };
    for (const Case& c : cases) {
        check(c.what, mapText(c.layers), c.fault, c.problems);
    }
    // A map with no "layers" member gives the same "no layers" fault as an empty list; an unusable
    // size gives its own error and no fault line.
    check("no list of layers", "{" + top + R"(, "tilesets": []})", "no layers", 1);
    check("sizes that cannot be used", R"({"width": 0, "height": 2, "tilewidth": 16, "tileheight": 16, "layers": []})",
          "", 1);
}

TEST_F(MapLoaderTest, MembersOfTheWrongTypeReadAsMissing)
{
    // Members of the wrong type read as missing: tilesets 5, name 3, object data and objects 3. In
    // the polyline, "a", "b" and 7 read as 0, so its three points give two segments.
    loadText(R"({"width": 2, "height": 2, "tilewidth": 16, "tileheight": 16, "tilesets": 5, "layers": [
        {"type": "tilelayer", "name": 3, "data": {"a": 1}},
        {"type": "objectgroup", "name": "phys", "objects": 3},
        {"type": "objectgroup", "name": "phys", "objects": [{"x": "a", "y": 0, "polyline": [{"x": "b"}, 7, {"x": 4, "y": 4}]}]},
        {"type": "objectgroup", "name": "camera", "objects": [{"type": "area", "properties": {"Track": 1}, "x": 0}]}]})");
    EXPECT_EQ(2u, host.map->physics->segments.size()) << "points that are no objects read as the origin";
    // The area with an object for properties is kept, but its Track is not found; with the whole
    // map that makes two areas.
    EXPECT_EQ(2u, host.map->areas.size());
    EXPECT_EQ(1, countLines("ERR", "JSON property 'Track' is not found"));
    addPlayer({0.f, 0.f, 16.f, 16.f});
    play(2);
}

TEST_F(MapLoaderTest, LayersTilesetsAndPhysicsAreReadByTheirRules)
{
    Map* map = loadMap("Loader");
    EXPECT_EQ(1, countLines("WARN", "Unknown map layer \"Objects\""));
    EXPECT_EQ(1, countLines("WARN", "Map \"maps/loader.json\" read with faults: 1 gid without a tile left empty"))
        << "the gid with flip bits; the polygon gives no segment by rule";
    EXPECT_EQ(2, problemLines()) << logText();

    Tileset* tiles = map->tileset;
    // Gids 17 to 20 map to tiles 2 to 5 in order, and gid 21 falls past the last tile.
    ASSERT_EQ(7u, tiles->tiles.size()) << "the external tileset has no tiles";
    for (int64_t gid = 17; gid <= 20; ++gid) {
        EXPECT_EQ(tiles->tiles[static_cast<size_t>(gid - 17 + 2)], tiles->find(gid)) << gid;
    }
    EXPECT_EQ(nullptr, tiles->find(21));
    EXPECT_EQ(nullptr, tiles->find(0));
    // Two tiles carry gid 2, and lookup returns the earlier one.
    EXPECT_EQ(tiles->tiles[1], tiles->find(2)) << "the first tile of a repeated gid";

    EXPECT_EQ(tiles->find(1), tileAt(0, 0, TILE_WALL)) << "an unknown layer name is wall";
    EXPECT_EQ(tiles->find(2), tileAt(1, 0, TILE_BACK)) << "a missing layer name is back";
    // A later block layer writes over the earlier one cell by cell, and its gid 0 clears the cell
    // rather than leaving it alone.
    EXPECT_EQ(nullptr, tileAt(0, 0, TILE_BLOCK)) << "the second block layer clears where its gid is 0";
    EXPECT_EQ(tiles->find(20), tileAt(1, 0, TILE_BLOCK));
    EXPECT_EQ(tiles->find(19), tileAt(0, 1, TILE_BLOCK));
    EXPECT_EQ(nullptr, tileAt(1, 1, TILE_BLOCK));
    EXPECT_EQ(nullptr, tileAt(3, 2, TILE_BLOCK)) << "a gid with flip bits finds no tile";

    const std::vector<PhysicsSegment*>& segments = map->physics->segments;
    ASSERT_EQ(5u, segments.size())
        << "3 of the four-point polyline, 1 each of the untyped and unknown, none of the polygon";
    EXPECT_EQ(PHYS_PLATFORM, segments[0]->kind);
    EXPECT_EQ(sf::Vector2f(10.f, 20.f), segments[0]->geometry.a);
    EXPECT_EQ(sf::Vector2f(20.f, 30.f), segments[1]->geometry.b);
    EXPECT_EQ(PHYS_SOLID, segments[3]->kind);
    EXPECT_EQ(PHYS_SOLID, segments[4]->kind);
    // With one column, every segment lands in cell (0, 0).
    EXPECT_EQ(1, map->physics->columns);
    EXPECT_EQ(5u, map->physics->cell(0, 0).size());

    ASSERT_EQ(1u, map->areas.size()) << "an empty camera layer still gives the whole map";
    // With no camera objects, the single area is the whole map, 64 by 48.
    EXPECT_EQ(sf::FloatRect(0.f, 0.f, 64.f, 48.f), map->areas[0]->rect);
}

TEST_F(MapLoaderTest, ObjectsAreResetLinkedAndTakenItemsStayGone)
{
    Map* map = loadMap("Rooms");
    SolidBox* kept = new SolidBox(&host, 5, {0.f, 0.f, 16.f, 16.f});
    SolidBox* taken = new SolidBox(&host, 6, {0.f, 0.f, 16.f, 16.f});
    map->objects.push_back(kept);
    map->objects.push_back(taken);
    // {"Item": [6, 99]} marks the box with id 6 as taken; 99 matches no object here.
    json_t* node = json_pack("{s:[i,i]}", "Item", 6, 99);
    // The node is installed only for finishLoading and cleared before it is released, so progress
    // is not left holding a freed node.
    progress->mapNode = node;
    map->finishLoading();
    progress->mapNode = nullptr;
    json_decref(node);
    // finishLoading resets and links each object once; only the taken box ends inactive.
    EXPECT_EQ(1, kept->resets);
    EXPECT_EQ(1, kept->links);
    EXPECT_TRUE(kept->active);
    EXPECT_FALSE(taken->active);
}

} // namespace
} // namespace zev
