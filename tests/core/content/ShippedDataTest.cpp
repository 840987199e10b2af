/*
 * Loads the repository's shipped data the way the game starts, and checks several things. It must
 * load without warnings, and still load cleanly after the files the game writes back at run time.
 * Every translation must have every fixed token, schema defaults must keep the meaning of missing
 * members, and the generated documentation page must list every schema node. Every fixed name must
 * resolve to a record. SetUp copies the game data into the test's working directory. start brings
 * up the checksum service and then the data store, and tests that need records then start and load
 * the database service. The static helpers read nodes by dotted path, write files back in the
 * game's formats and walk the schema model.
 */
#include "core/content/DataCharacter.h"
#include "core/content/DataCutscene.h"
#include "core/content/DataItem.h"
#include "core/content/DataMap.h"
#include "core/content/DataModel.h"
#include "core/content/DataProjectile.h"
#include "core/content/DataSheet.h"
#include "core/content/DataSound.h"
#include "core/content/DataSprite.h"
#include "core/content/DataTheme.h"
#include "core/content/DataTrack.h"
#include "core/content/DataWeapon.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/data/SchemaAttributes.h"
#include "core/media/Picture.h"
#include "core/progress/Checksum.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zev {
namespace {

// The repository's data/ loaded the way the game loads it, in a working
// directory of its own; the shipped data must load without a warning.
class ShippedDataTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        test::copyGameData(test::shippedGameData);
    }

    // The game's start: the checksums first, so that files the game did not
    // write are dropped before the data tree reads them.
    void start()
    {
        // The services from the checksum onward are stopped first, so start can be called again,
        // as the write-back test does.
        services.stopFrom(test::SERVICE_CHECKSUM);
        services.start(test::only({test::SERVICE_CHECKSUM, test::SERVICE_DATA_STORE}));
    }

    // Returns the data tree's own node, or null if the path is missing.
    static json_t* at(const char* path) { return json_object_get_branch(dataStore->data, path); }

    // What the services write back at run time, in their file format; the
    // save game and the records with their checksums.
    static void writeBack(const char* path, const char* file, bool guarded)
    {
        ASSERT_NE(nullptr, at(path)) << path;
        // The save game and the records go through the checksum service; the settings file is
        // plain indented JSON with sorted keys.
        if (guarded) {
            ASSERT_TRUE(checksum->write(file, at(path))) << file;
        } else {
            ASSERT_EQ(0, json_dump_file(at(path), file, JSON_INDENT(4) | JSON_SORT_KEYS));
        }
    }

    // Counts every key below the node except @attr, recursing into object-typed children. An
    // object with @attr and two leaf members counts 2, and a nested object adds 1 for itself plus
    // its own members.
    static int countNodes(const json_t* node)
    {
        int count = 0;
        const char* key;
        json_t* child;
        json_object_foreach(const_cast<json_t*>(node), key, child)
        {
            if (std::string(key) != "@attr") {
                count += 1 + (attrType(child) == ATTR_OBJECT ? countNodes(child) : 0);
            }
        }
        return count;
    }

    static int count(const std::string& text, const std::string& needle)
    {
        int found = 0;
        // Each search resumes one character past the last hit, so overlapping matches count: "aa"
        // occurs twice in "aaa".
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
            ++found;
        }
        return found;
    }

    // Dotted paths of every string token below a model node; multi nodes
    // (map names, messages) are open lists and have no fixed members.
    static void collectTokens(const json_t* node, const std::string& prefix, std::vector<std::string>& out)
    {
        const char* key;
        json_t* child;
        json_object_foreach(const_cast<json_t*>(node), key, child)
        {
            if (std::string(key) == "@attr" || attrContainer(child) == CONTAINER_MULTI) {
                continue;
            }
            // Top-level keys stand alone and deeper ones join with dots, so a leaf b under object
            // a becomes "a.b".
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            if (attrType(child) == ATTR_OBJECT) {
                collectTokens(child, path, out);
            } else {
                out.push_back(path);
            }
        }
    }
};

TEST_F(ShippedDataTest, FirstStartLoadsCleanWithTheDefaults)
{
    start();
    EXPECT_EQ(0, problemLines()) << logText();

    EXPECT_EQ(800, json_integer_value(at("Settings.Window.Width")));
    EXPECT_EQ(600, json_integer_value(at("Settings.Window.Height")));
    EXPECT_TRUE(json_is_false(at("Settings.Window.Fullscreen")));
    EXPECT_TRUE(json_is_true(at("Data.Game.Cache.Default")));
    EXPECT_EQ(-1, json_integer_value(at("Data.Game.Cache.Current.Checkpoint")));
    EXPECT_TRUE(json_is_object(at("Records.Achievement")));
    EXPECT_TRUE(json_is_object(at("Records.Highscore")));
    EXPECT_TRUE(json_is_object(at("Records.Time")));
    ASSERT_TRUE(json_is_string(at("Meta.GFX.UI.Icon")));
    // File names are stored as found below data/base.
    const std::string icon = json_string_value(at("Meta.GFX.UI.Icon"));
    EXPECT_STREQ(("data/base/gfx/ui/icon.png"),
                 json_string_value(json_object_get(at("Data.GFX.Sprite"), icon.c_str())));
    EXPECT_STREQ("English", json_string_value(at("Translation.english.Label")));
    EXPECT_TRUE(json_is_array(at("Translation.english.Author")));

    // Level rows hold "Game.Map.<name>.Name" in 31 characters, and a new game
    // starts on the campaign's first map.
    const char* name;
    json_t* map;
    json_object_foreach(at("Data.Game.Map"), name, map)
    {
        // Game.Map. takes 9 characters and .Name takes 5, which leaves 31 - 14 = 17 for a map
        // name.
        EXPECT_LE(std::string(name).size(), 17u) << name;
    }
    // The campaign start is checked only when there are maps to check it against.
    if (json_object_size(at("Data.Game.Map")) > 0) {
        EXPECT_NE(nullptr, json_object_get(at("Data.Game.Map"), json_string_value(at("Data.Game.Campaign.Start"))));
    }
}

TEST_F(ShippedDataTest, FilesWrittenBackLoadCleanOnTheNextStart)
{
    start();
    json_object_set_new(at("Settings.Window"), "Width", json_integer(1000));
    json_object_set_new(at("Settings.Control.Jump"), "Key", json_string("L-CTRL"));
    json_object_set_new(at("Settings.Game"), "Theme", json_string("Sunrise"));
    json_t* cache = at("Data.Game.Cache");
    json_object_set_new(cache, "Default", json_false());
    json_object_set_new(at("Data.Game.Cache.Current"), "Checkpoint", json_integer(12));
    json_object_set_new(at("Data.Game.Cache.Flags"), "PlacedMattress", json_true());
    json_object_set_new(at("Data.Game.Cache.Stats"), "Time", json_real(61.25));
    // fillDefaults with no entry builds a fresh map cache from the schema model's defaults, which
    // is where the Finished value of false checked later comes from.
    json_t* map = DataStore::fillDefaults(nullptr, json_object_get_branch(dataStore->model, "Data.Game.Cache.Map"));
    json_array_append_new(json_object_get(map, "Item"), json_integer(7));
    json_object_set_new(at("Data.Game.Cache.Map"), "Cave", map);
    json_object_set_new(at("Records.Achievement"), "Easy", json_true());
    json_object_set_new(at("Records.Highscore"), "Snake", json_integer(31));
    json_object_set_new(at("Records.Time"), "Easy", json_real(1234.5));
    writeBack("Settings", "settings.json", false);
    writeBack("Data.Game.Cache", "save.json", true);
    writeBack("Records", "records.json", true);

    // Rebuilding the log means the problem count below covers only the second start.
    services.rebuild(test::SERVICE_LOG);
    start();
    EXPECT_EQ(0, problemLines()) << logText();
    EXPECT_EQ(1000, json_integer_value(at("Settings.Window.Width")));
    EXPECT_STREQ("L-CTRL", json_string_value(at("Settings.Control.Jump.Key")));
    EXPECT_STREQ("Sunrise", json_string_value(at("Settings.Game.Theme")));
    EXPECT_TRUE(json_is_false(at("Data.Game.Cache.Default")));
    EXPECT_EQ(12, json_integer_value(at("Data.Game.Cache.Current.Checkpoint")));
    EXPECT_TRUE(json_is_true(at("Data.Game.Cache.Flags.PlacedMattress")));
    EXPECT_DOUBLE_EQ(61.25, json_number_value(at("Data.Game.Cache.Stats.Time")));
    EXPECT_EQ(1u, json_array_size(at("Data.Game.Cache.Map.Cave.Item")));
    EXPECT_TRUE(json_is_false(at("Data.Game.Cache.Map.Cave.Finished")));
    EXPECT_TRUE(json_is_true(at("Records.Achievement.Easy")));
    EXPECT_EQ(31, json_integer_value(at("Records.Highscore.Snake")));
    EXPECT_DOUBLE_EQ(1234.5, json_number_value(at("Records.Time.Easy")));
}

TEST_F(ShippedDataTest, EveryTranslationHasEveryFixedToken)
{
    start();
    std::vector<std::string> tokens;
    collectTokens(json_object_get_branch(dataStore->model, "Translation.Tokens"), "", tokens);
    // More than 100 tokens shows the walk actually found the token model and did not collect an
    // empty list.
    ASSERT_GT(tokens.size(), 100u);
    ASSERT_GT(json_object_size(at("Translation")), 0u);

    const char* language;
    json_t* translation;
    json_object_foreach(at("Translation"), language, translation)
    {
        const json_t* values = json_object_get(translation, "Tokens");
        for (const std::string& token : tokens) {
            const json_t* text = json_object_get_branch(values, token.c_str());
            // Every language must give every fixed token a non-empty string.
            EXPECT_TRUE(json_is_string(text) && json_string_length(text) > 0) << language << ": " << token;
        }
    }
    EXPECT_EQ(0, problemLines()) << logText();
}

// Where a missing member has a meaning in the game, the schema's default must
// keep it: a filled-in entry behaves like the entry as written.
TEST_F(ShippedDataTest, DefaultsKeepTheMeaningOfAMissingMember)
{
    start();
    struct Case {
        const char* node;
        const char* member;
        // The member's default must leave it absent, so the game falls back as described.
        const char* value; // null: stays missing
    };
    const Case cases[] = {
        {"Data.Game.Projectile",     "Physics.Lifetime", "0"    }, // no lifetime: the shot ends at its impact
        {"Data.Game.Projectile",     "Physics.Bounces",  "0"    },
        {"Data.Game.Projectile",     "Explosion.Enable", "false"},
        {"Data.GFX.Model.Animation", "End",              "-1"   }, // the sheet's last frame
        {"Data.GFX.Model.Animation", "Rate",             nullptr}, // the sheet's rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.member);
        // With no entry, fillDefaults builds a whole entry from the model node's defaults alone.
        json_t* entry = DataStore::fillDefaults(nullptr, json_object_get_branch(dataStore->model, c.node));
        const json_t* value = json_object_get_branch(entry, c.member);
        if (c.value == nullptr) {
            EXPECT_EQ(nullptr, value);
        } else {
            // JSON_DECODE_ANY lets bare values such as 0, false and -1 parse.
            json_t* expected = json_loads(c.value, JSON_DECODE_ANY, nullptr);
            EXPECT_TRUE(json_equal(expected, value));
            json_decref(expected);
        }
        json_decref(entry);
    }
}

TEST_F(ShippedDataTest, DocumentationPageCoversTheWholeSchema)
{
    start();
    // The tool runs inside doc, which gets its own copy of the data and of the docs folder the
    // page is written into.
    test::copyTree("data", "doc/data");
    test::copyTree(ORBISCA_SOURCE_DIR "/misc/docs", "doc/misc/docs");
    const std::string tool = ORBISCA_BINARY_DIR "/tools/datamodel_doc";
    // std::system returns 0 when the tool exits cleanly; the message names the binary in case it
    // was not built.
    ASSERT_EQ(0, std::system((tool + " doc > doc/stdout.txt").c_str())) << "build the tools first: " << tool;

    const std::string page = test::readFile("doc/misc/docs/datamodel.html");
    const std::string log = test::readFile("doc/stdout.txt");
    EXPECT_EQ(0, count(log, "[ WARN ]") + count(log, "[ ERR  ]")) << log;
    EXPECT_NE(0, count(log, "[ INFO ]")) << "the tool logs to the console";
    const int nodes = countNodes(dataStore->model);
    // Each schema node needs exactly one list link and one table anchor, so both counts must equal
    // the node count.
    EXPECT_EQ(nodes, count(page, "<LI><A href='#DM:"));
    EXPECT_EQ(nodes, count(page, "<TD><A name='DM:"));
    // A sample row: the Width setting shows its type, range and default of 800.
    EXPECT_NE(std::string::npos,
              page.find("<A name='DM:Settings.Window.Width'>Width</A></TD>\n"
                        "<TD>integer</TD>\n<TD>[64..4096]</TD>\n<TD>800</TD>"));
    EXPECT_NE(std::string::npos, page.find("<A name='DM:Data.SFX.{i}'>SFX.{i}</A></TD>\n<TD>filename</TD>"));
}

TEST_F(ShippedDataTest, ContentLoadsCleanAndEveryFixedNameHasItsRecord)
{
    ORBISCA_REQUIRE_DISPLAY();
    start();
    // The database loads after the data store has started, since records are built from the data
    // tree.
    services.start(test::only({test::SERVICE_DATABASE}).loadDatabase());
    EXPECT_EQ(0, problemLines()) << logText();

    // Names in fixed roles, by the getter that looks them up.
    struct Role {
        const char* path;
        // Captureless lambdas convert to this function pointer, so each group can pick its getter.
        bool (*found)(const char* name);
    };
    const auto sprite = [](const char* name) { return database->getSprite(name) != nullptr; };
    const auto sound = [](const char* name) { return database->getSound(name) != nullptr; };
    const std::vector<Role> groups = {
        {"Meta.GFX.UI",          sprite                                                              },
        {"Meta.GFX.Achievement", sprite                                                              },
        {"Meta.SFX",             sound                                                               },
        {"Meta.Arcade.Misc",     sound                                                               },
        {"Meta.Arcade.BrickOut", sound                                                               },
        {"Meta.Arcade.Simon",    sound                                                               },
        {"Meta.Arcade.Snake",    sound                                                               },
        {"Meta.Arcade.Tetris",   sound                                                               },
        {"Data.Game.Meta.SFX",   sound                                                               },
        {"Meta.Track",           [](const char* name) { return database->getTrack(name) != nullptr; }},
    };
    for (const Role& group : groups) {
        const json_t* node = at(group.path);
        // An empty group fails here, so a path that lost its members cannot pass by checking
        // nothing.
        ASSERT_GT(json_object_size(node), 0u) << group.path;
        const char* role;
        json_t* name;
        json_object_foreach(const_cast<json_t*>(node), role, name)
        {
            EXPECT_TRUE(group.found(json_string_value(name))) << group.path << "." << role;
        }
    }
    EXPECT_EQ(27u, json_object_size(at("Meta.GFX.Achievement")));
    EXPECT_NE(nullptr, database->getModel(json_string_value(at("Data.Game.Meta.GFX.Checkpoint"))));
    EXPECT_NE(nullptr, database->getSheet(json_string_value(at("Data.Game.Meta.GFX.Crack"))));
    EXPECT_NE(nullptr, database->getSheet(json_string_value(at("Data.Game.Meta.GFX.Spawn"))));

    // Media that failed to load would have logged; these check it arrived whole.
    for (const DataSound* record : database->sounds) {
        // A sound with samples shows its file was decoded in full.
        EXPECT_GT(record->buffer->getSampleCount(), 0u) << record->name;
    }
    for (const DataTheme* theme : database->themes) {
        EXPECT_NE(nullptr, theme->menu.text.font) << theme->name;
        EXPECT_NE(nullptr, theme->blip) << theme->name;
        EXPECT_NE(nullptr, theme->back) << theme->name;
        EXPECT_NE(nullptr, theme->pick) << theme->name;
        // The page fill must be opaque.
        EXPECT_EQ(255, theme->page.fill.a) << theme->name << ": the records pages cover the logo";
    }
    EXPECT_NE(nullptr, database->getTheme(json_string_value(at("Settings.Game.Theme"))));
    EXPECT_EQ(0, problemLines()) << logText();
}

// The save game keeps flags as entries named by letters and digits: a flag
// the data names otherwise is reported at load and never set.
TEST_F(ShippedDataTest, FlagNamesTheSaveCannotHoldAreDroppedAtLoad)
{
    ORBISCA_REQUIRE_DISPLAY();
    // Has_Key holds a character the save cannot store, while HasCoin is valid.
    test::writeFile("data/base/json/flags.json", R"({
        "Key": {"Sheet": "Crack", "Category": "key", "Flag": "Has_Key"},
        "Coin": {"Sheet": "Crack", "Flag": "HasCoin"}})");
    json_t* main = json_load_file("data/base/json/main.json", 0, nullptr);
    ASSERT_NE(nullptr, main);
    // The include string replaces the item section with the flags file written above.
    json_object_set_branch(main, "Data.Game.Item", json_string("@include flags.json"));
    ASSERT_EQ(0, json_dump_file(main, "data/base/json/main.json", JSON_INDENT(4)));
    json_decref(main);
    json_t* campaign = json_load_file("data/base/json/campaign.json", 0, nullptr);
    ASSERT_NE(nullptr, campaign);
    // Beaten.Cave contains a dot, so it is a second flag name the save cannot hold.
    json_object_set_new(campaign, "Dream", json_pack("[{s:s}]", "Flag", "Beaten.Cave"));
    ASSERT_EQ(0, json_dump_file(campaign, "data/base/json/campaign.json", JSON_INDENT(4)));
    json_decref(campaign);

    start();
    services.start(test::only({test::SERVICE_DATABASE}).loadDatabase());
    EXPECT_EQ(1, countLines("ERR", "Value 'Flag' has wrong symbols: 'Has_Key'"));
    EXPECT_EQ(1, countLines("ERR", "Value 'Flag' has wrong symbols: 'Beaten.Cave'"));
    // The two bad flags are the only problems; everything else still loads cleanly.
    EXPECT_EQ(2, problemLines()) << logText();
    ASSERT_NE(nullptr, database->getItem("Key"));
    // The bad flag is replaced by an empty string, while the record itself is kept.
    EXPECT_STREQ("", database->getItem("Key")->flag);
    EXPECT_EQ(ITEM_KEY, database->getItem("Key")->category) << "the rest of the record stays";
    ASSERT_NE(nullptr, database->getItem("Coin"));
    EXPECT_STREQ("HasCoin", database->getItem("Coin")->flag);
    // The campaign's bad flag is also emptied in the data tree.
    EXPECT_STREQ("", json_string_value(json_object_get(json_array_get(at("Data.Game.Campaign.Dream"), 0), "Flag")));
}

// A new game starts on the campaign's first map: its record and every
// record under it name what they need, and the media arrived.
TEST_F(ShippedDataTest, StartMapFillsEveryReferenceSlot)
{
    ORBISCA_REQUIRE_DISPLAY();
    start();
    services.start(test::only({test::SERVICE_DATABASE}).loadDatabase());
    // A new game starts on the map named in the campaign's start setting.
    const DataMap* map = database->getMap(json_string_value(at("Data.Game.Campaign.Start")));
    ASSERT_NE(nullptr, map);
    // The preview picture loaded at its full 128 by 128.
    EXPECT_EQ(sf::Vector2u(128, 128), map->preview->texture->getSize());
    ASSERT_NE(nullptr, map->intro);
    ASSERT_NE(nullptr, map->outro);
    EXPECT_NE(nullptr, map->intro->track);
    EXPECT_NE(nullptr, map->outro->track);
    EXPECT_NE(nullptr, map->track);

    const DataCharacter* player = map->player;
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(AI_PLAYER, player->ai);
    EXPECT_EQ(sf::Vector2f(0, 0), player->offset);
    for (const DataSound* sound : {player->dieSound, player->jumpSound, player->landSound, player->swimSound}) {
        EXPECT_NE(nullptr, sound);
    }
    ASSERT_NE(nullptr, player->model);
    EXPECT_EQ(BODY_PLAYER, player->model->type);
    EXPECT_NE(nullptr, player->model->sheet);
    for (const char* name : {"Idle", "Walk", "Jump", "Fall", "Death"}) {
        DataModel::Animation animation;
        // findAnimation reports by its return value whether the model's sheet has each animation
        // the player needs.
        EXPECT_TRUE(player->model->findAnimation(name, animation)) << name;
    }

    ASSERT_NE(nullptr, player->weapon);
    EXPECT_NE(nullptr, player->weapon->shot);
    const DataProjectile* shot = player->weapon->projectile;
    ASSERT_NE(nullptr, shot);
    EXPECT_NE(nullptr, shot->sheet);
    EXPECT_NE(nullptr, shot->impactSound);
    EXPECT_NE(nullptr, shot->activationSound);
    EXPECT_NE(nullptr, shot->explosion);
    EXPECT_EQ(0, problemLines()) << logText();
}

} // namespace
} // namespace zev
