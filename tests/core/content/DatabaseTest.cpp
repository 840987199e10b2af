/*
 * Tests how Database builds records from the records.json and complete.json trees that the
 * ContentTree fixture provides. The checks cover exact-name lookups within one section, the order
 * of records, the order in which sections are built so that names from earlier sections resolve,
 * member parsing for each record kind, and broken trees that load with empty sections. A test may
 * edit the tree with set or mergeTree and then calls loadDatabase. Misses are checked as ERR lines
 * in the captured log, by count or by their order in the text. dump turns option arrays into
 * compact JSON so whole lists compare as strings.
 */
#include "core/content/DataBoss.h"
#include "core/content/DataCharacter.h"
#include "core/content/DataCutscene.h"
#include "core/content/DataItem.h"
#include "core/content/DataMap.h"
#include "core/content/DataModel.h"
#include "core/content/DataNPC.h"
#include "core/content/DataProjectile.h"
#include "core/content/DataSheet.h"
#include "core/content/DataSound.h"
#include "core/content/DataSprite.h"
#include "core/content/DataTheme.h"
#include "core/content/DataTrack.h"
#include "core/content/DataWeapon.h"
#include "core/media/Picture.h"
#include "support/ContentTree.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zev {
namespace {

class DatabaseTest : public test::ContentTree {
protected:
    void SetUp() override
    {
        ContentTree::SetUp();
        // Every test starts from records.json; the last test switches to complete.json after
        // writing its media files.
        useTree("records.json");
    }

    static std::string dump(const json_t* value)
    {
        // json_dumps returns a buffer the caller must free, or null on failure; null becomes an
        // empty string, so the comparison fails instead of crashing.
        char* text = json_dumps(value, JSON_COMPACT);
        std::string result = text != nullptr ? text : "";
        free(text);
        return result;
    }
};

TEST_F(DatabaseTest, GettersFindOnlyExactNamesOfTheirOwnSection)
{
    loadDatabase();
    struct Case {
        const char* what;
        // Each lookup returns const void*, so getters for different record types fit in one table.
        std::function<const void*()> lookup;
        bool found;
    };
    const std::vector<Case> cases = {
        {"a character by its name",          [] { return database->getCharacter("Hero"); }, true },
        {"names are case-sensitive",         [] { return database->getCharacter("hero"); }, false},
        {"another kind under the same name", [] { return database->getItem("Hero"); },      false},
        {"a name no sound has",              [] { return database->getSound("Hero"); },     false},
        {"a section missing from the tree",  [] { return database->getBoss("Hero"); },      false},
        {"an item by its name",              [] { return database->getItem("Pine"); },      true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, c.lookup() != nullptr) << c.what;
    }
    // The item, sound and boss lookups each miss 'Hero' and log it, three lines in all; the
    // lower-case lookup logs its own name once.
    EXPECT_EQ(3, countLines("ERR", "Object 'Hero' is not found"));
    EXPECT_EQ(1, countLines("ERR", "Object 'hero' is not found"));
    EXPECT_TRUE(database->bosses.empty());
}

TEST_F(DatabaseTest, NoNameIsAnAttemptToGetANullObject)
{
    loadDatabase();
    // The count is taken as a baseline because loading the tree may already have logged null
    // attempts.
    const int before = countLines("ERR", "Attempt to get NULL object");
    EXPECT_EQ(nullptr, database->getSound(nullptr));
    EXPECT_EQ(nullptr, database->getMap(nullptr));
    // An empty string is still a name: it logs as not found and does not count as a null attempt.
    EXPECT_EQ(nullptr, database->getCutscene(""));
    EXPECT_EQ(1, countLines("ERR", "Object '' is not found"));
    EXPECT_EQ(before + 2, countLines("ERR", "Attempt to get NULL object"));
}

TEST_F(DatabaseTest, RecordsKeepTheirSectionOrderAndNames)
{
    loadDatabase();
    // The ASSERT guards the four index reads below.
    ASSERT_EQ(4u, database->items.size());
    const std::vector<std::string> names = {database->items[0]->name, database->items[1]->name,
                                            database->items[2]->name, database->items[3]->name};
    EXPECT_EQ((std::vector<std::string>{"Key", "Cartridge", "Pine", "Pebble"}), names);
    EXPECT_EQ(2u, database->themes.size());
    EXPECT_EQ(3u, database->projectiles.size());
}

// Each kind names only kinds built before it, so every name resolves at
// once; the misses come out in section order, the explosions of the
// projectiles before anything of the weapons.
TEST_F(DatabaseTest, SectionsAreBuiltInOrderAndResolveEarlierNames)
{
    set("Data.Game.Weapon.Launcher.Shot", json_string("NoShot"));
    // A character's name in a projectile slot: each section has its own names.
    set("Data.Game.Weapon.Launcher.Projectile", json_string("Hero"));
    set("Data.Game.Character.Blob.Game.Weapon", json_string("Slingshot"));
    // The edits are made before loading: the weapon's shot sound, the weapon's projectile and
    // Blob's weapon all name things their sections do not hold.
    loadDatabase();
    ASSERT_NE(nullptr, database->getWeapon("Launcher"));
    ASSERT_NE(nullptr, database->getCharacter("Hero"));
    ASSERT_NE(nullptr, database->getCutscene("Opening"));

    // 'Hero' is a character and not a projectile, so this slot stays null; the character still
    // gets its weapon because weapons are built first.
    EXPECT_EQ(nullptr, database->getWeapon("Launcher")->projectile);
    EXPECT_EQ(database->getWeapon("Launcher"), database->getCharacter("Hero")->weapon);
    EXPECT_EQ(database->getTrack("Theme"), database->getCutscene("Opening")->track);

    const std::vector<std::string> misses = {
        "Object 'Blip' is not found", // a theme's sound
        "Object 'Nothing' is not found", // a projectile's explosion, after its section
        "Object 'NoShot' is not found", // a weapon's sound
        "Object 'Hero' is not found", // the weapon's projectile
        "Object 'Slingshot' is not found", // a character's weapon
    };
    const std::string log = logText();
    size_t previous = 0;
    for (const std::string& miss : misses) {
        const size_t at = log.find(miss);
        ASSERT_NE(std::string::npos, at) << miss;
        // previous starts at 0 and then holds each earlier hit, so every miss must appear after
        // the one listed before it; log.find matches only the first occurrence of each line.
        EXPECT_LT(previous, at) << miss;
        previous = at;
    }
}

TEST_F(DatabaseTest, ProjectileReadsItsMembersAndResolvesExplosionsAfterTheSection)
{
    loadDatabase();
    ASSERT_EQ(3u, database->projectiles.size());
    const DataProjectile* rocket = database->getProjectile("Rocket");
    const DataProjectile* shrapnel = database->getProjectile("Shrapnel");
    ASSERT_NE(nullptr, rocket);
    ASSERT_NE(nullptr, shrapnel);
    // Explosions are resolved after the whole projectile section is built, so a record can name a
    // later record or itself.
    EXPECT_EQ(shrapnel, rocket->explosion) << "a later projectile of the same section";
    EXPECT_EQ(shrapnel, shrapnel->explosion) << "itself";
    EXPECT_EQ(nullptr, database->getProjectile("Dud")->explosion);
    // The single 'Nothing' line shows that the failed explosion name was looked up and logged
    // once.
    EXPECT_EQ(1, countLines("ERR", "Object 'Nothing' is not found"));

    EXPECT_FLOAT_EQ(3.0f, rocket->radius);
    EXPECT_FLOAT_EQ(0.5f, rocket->gravity);
    EXPECT_FLOAT_EQ(1.5f, rocket->scale);
    EXPECT_FLOAT_EQ(0.25f, rocket->delay);
    EXPECT_FLOAT_EQ(4.0f, rocket->lifetime);
    EXPECT_FLOAT_EQ(120.0f, rocket->explosionForce);
    EXPECT_EQ(2, rocket->bounces);
    EXPECT_EQ(2, rocket->explosionCount);
    EXPECT_TRUE(rocket->explosionEnable);
    // The record keeps the explosion name next to the pointer it resolved to.
    EXPECT_STREQ("Shrapnel", rocket->explosionName);
    EXPECT_EQ(IMPACT_SPARK, rocket->impactKind);
    EXPECT_EQ(TRACER_SMOKE, rocket->tracerKind);
    EXPECT_EQ(ROTATION_DIRECTION, rocket->rotationKind);
    EXPECT_EQ(sf::Color(255, 128, 0, 255), rocket->color);
    EXPECT_EQ(sf::Color(0, 255, 0, 64), rocket->impactColor);
    EXPECT_EQ(sf::Color(0x12, 0x34, 0x56, 255), rocket->tracerColor);

    // The string "true" is no flag, a real is no integer, an unknown kind is
    // the default, and a missing colour is opaque black.
    EXPECT_FALSE(shrapnel->explosionEnable);
    EXPECT_EQ(0, shrapnel->bounces);
    EXPECT_EQ(TRACER_NONE, shrapnel->tracerKind);
    EXPECT_EQ(sf::Color(0, 0, 0, 255), shrapnel->color);
}

TEST_F(DatabaseTest, WeaponCharacterNpcBossAndItemReadTheirMembers)
{
    set("Data.Game.Boss",
        json_pack("{s:{s:s, s:{s:i}, s:{}, s:{}, s:{}}, s:{s:s}}", "Big", "Type", "main", "GFX", "Frames", 3, "SFX",
                  "Model", "Weapon", "Odd", "Type", "giant"));
    // The packed boss section holds 'Big', of type main, with a GFX object of three frames and
    // empty SFX, Model and Weapon objects, and 'Odd', whose only member is the unknown type
    // 'giant'.
    loadDatabase();
    ASSERT_EQ(2u, database->bosses.size());
    ASSERT_EQ(1u, database->weapons.size());
    ASSERT_EQ(2u, database->characters.size());
    ASSERT_EQ(1u, database->npcs.size());

    const DataWeapon* launcher = database->getWeapon("Launcher");
    EXPECT_FLOAT_EQ(0.25f, launcher->cone);
    EXPECT_FLOAT_EQ(300.0f, launcher->speed);
    EXPECT_EQ(3, launcher->count);

    const DataCharacter* hero = database->getCharacter("Hero");
    EXPECT_EQ(AI_PLAYER, hero->ai);
    EXPECT_EQ(sf::Vector2f(12.0f, 30.0f), hero->hitbox);
    EXPECT_EQ(sf::Vector2f(0.0f, -2.0f), hero->offset);
    EXPECT_FLOAT_EQ(6.0f, hero->barrel);
    EXPECT_FLOAT_EQ(150.0f, hero->speed);
    EXPECT_FLOAT_EQ(320.0f, hero->jump);
    EXPECT_FLOAT_EQ(900.0f, hero->gravity);
    EXPECT_EQ(sf::Color::White, hero->color);
    EXPECT_EQ(AI_IDLE, database->getCharacter("Blob")->ai) << "an unknown controller stands still";

    const DataNPC* guide = database->getNPC("Guide");
    EXPECT_TRUE(guide->wander);
    EXPECT_FLOAT_EQ(40.0f, guide->speed);
    // The speech is the data tree's own node and is compared by pointer.
    EXPECT_EQ(json_object_get_branch(dataStore->data, "Data.Game.NPC.Guide.Speech"), guide->speech);

    const DataBoss* big = database->getBoss("Big");
    EXPECT_EQ(BOSS_MAIN, big->type);
    // The boss keeps its GFX as raw JSON, so the frame count is read straight from it.
    EXPECT_EQ(3, json_integer_value(json_object_get(big->gfx, "Frames")));
    EXPECT_EQ(BOSS_NONE, database->getBoss("Odd")->type);
    // A boss without a GFX member has a null gfx.
    EXPECT_EQ(nullptr, database->getBoss("Odd")->gfx);

    struct Item {
        const char* name;
        ItemCategoryValue category;
        const char* flag;
    };
    for (const Item& item : {
             Item{"Key",       ITEM_KEY,       "HasKey"      },
             Item{"Cartridge", ITEM_GAME,      "HasCartridge"},
             Item{"Pine",      ITEM_FRESHENER, "HasPine"     },
             Item{"Pebble",    ITEM_MISC,      "HasPebble"   }
    }) {
        const DataItem* record = database->getItem(item.name);
        ASSERT_NE(nullptr, record) << item.name;
        EXPECT_EQ(item.category, record->category) << item.name;
        EXPECT_STREQ(item.flag, record->flag) << item.name;
    }
    // These pin the numeric values of two categories, so reordering the enum fails here.
    EXPECT_EQ(3, ITEM_GAME);
    EXPECT_EQ(2, ITEM_FRESHENER);
}

TEST_F(DatabaseTest, CutsceneWithAnEmptySlideshowHasNoSlides)
{
    loadDatabase();
    const DataCutscene* opening = database->getCutscene("Opening");
    ASSERT_NE(nullptr, opening);
    EXPECT_TRUE(opening->slides.empty());
    // The text member holds the dotted token path and is compared as a string.
    EXPECT_STREQ("Game.Cutscene.Opening", opening->text);
}

TEST_F(DatabaseTest, LanguageOptionsListTranslationsWithAStringLabelInTreeOrder)
{
    loadDatabase();
    // The caller owns the array. Name comes from each translation's label, Value is its key, and
    // Token is false because the label is plain text.
    json_t* options = database->languageOptions();
    EXPECT_EQ(
        "[{\"Name\":\"English\",\"Value\":\"english\",\"Token\":false},"
        "{\"Name\":\"Deutsch\",\"Value\":\"german\",\"Token\":false}]",
        dump(options));
    json_decref(options);

    // Once the Translation section is removed, the options list is empty instead of failing.
    json_object_del(dataStore->data, "Translation");
    options = database->languageOptions();
    EXPECT_EQ("[]", dump(options));
    json_decref(options);
}

TEST_F(DatabaseTest, ThemeOptionsListThemesInLoadOrder)
{
    loadDatabase();
    // A theme's name serves as both its label and its value.
    json_t* options = database->themeOptions();
    EXPECT_EQ(
        "[{\"Name\":\"Plain\",\"Value\":\"Plain\",\"Token\":false},"
        "{\"Name\":\"Night\",\"Value\":\"Night\",\"Token\":false}]",
        dump(options));
    json_decref(options);
}

TEST_F(DatabaseTest, BrokenTreesLoadWithoutRecords)
{
    // A section that is no object, a data tree without "Data", none at all.
    set("Data.Game.Item", json_string("not a section"));
    // A section that is a string and not an object yields no records.
    loadDatabase();
    EXPECT_TRUE(database->items.empty());

    json_object_del(dataStore->data, "Data");
    loadDatabase();
    EXPECT_TRUE(database->maps.empty());

    // The reference is dropped and the pointer cleared, so loading runs with no data tree at all.
    json_decref(dataStore->data);
    dataStore->data = nullptr;
    loadDatabase();
    EXPECT_TRUE(database->sounds.empty());
    json_t* options = database->languageOptions();
    EXPECT_EQ(0u, json_array_size(options));
    json_decref(options);
}

TEST_F(DatabaseTest, MapReadsItsMembersAndCountsTheObjectsOfItsFile)
{
    // Building maps and pictures needs a display.
    ORBISCA_REQUIRE_DISPLAY();
    mergeTree("maps.json");
    loadDatabase();
    ASSERT_EQ(2u, database->maps.size());
    const DataMap* start = database->getMap("Start");
    EXPECT_EQ(sf::Vector2i(3, 7), start->spawn);
    EXPECT_EQ(database->getCharacter("Hero"), start->player);
    EXPECT_EQ(database->getCutscene("Opening"), start->intro);
    EXPECT_EQ(database->getTrack("Theme"), start->track);
    EXPECT_STREQ("maps/start.json", start->filename);
    EXPECT_STREQ("Broken", start->next);
    EXPECT_FALSE(start->final);
    EXPECT_TRUE(start->replay);
    EXPECT_FALSE(start->restartOnDeath) << "only JSON true counts";
    EXPECT_TRUE(start->recordsAchievement);
    EXPECT_FALSE(start->recordsLeaderboard);
    EXPECT_EQ(nullptr, start->outro);
    ASSERT_NE(nullptr, start->preview);
    // Every layer named "objects" counts; other layers and untyped objects do not.
    EXPECT_EQ(5, start->itemCount);
    EXPECT_EQ(2, start->pointsCount);

    const DataMap* broken = database->getMap("Broken");
    // broken.json cannot be read, so both counts stay zero, while the members taken from the
    // record itself, such as final and player, are still filled in.
    EXPECT_EQ(0, broken->itemCount);
    EXPECT_EQ(0, broken->pointsCount);
    EXPECT_TRUE(broken->final);
    EXPECT_EQ(database->getCharacter("Hero"), broken->player);
    // The reason after the opening parenthesis varies, so only this prefix is matched.
    const std::string prefix = "Error loading map: \"maps/broken.json\" (";
    EXPECT_NE(std::string::npos, logText().find("[ ERR  ]: " + prefix)) << logText();
    EXPECT_EQ(std::string::npos, logText().find("Error loading map: \"maps/start.json\""));
}

TEST_F(DatabaseTest, ACompleteTreeLoadsCleanAndEveryNameResolves)
{
    ORBISCA_REQUIRE_DISPLAY();
    // The second tone differs only in frequency, so Blip and Bang are separate sound files.
    ASSERT_TRUE(test::writeTone("media/blip.wav", 0.05f));
    ASSERT_TRUE(test::writeTone("media/bang.wav", 0.05f, 220.0f));
    for (const char* picture : {"media/icon.png", "media/slide1.png", "media/slide2.png"}) {
        ASSERT_TRUE(test::writeStrip(picture, 8, 8, 1));
    }
    ASSERT_TRUE(test::writeStrip("media/walk.png", 16, 4, 4));
    ASSERT_TRUE(test::writeStrip("media/preview.png", 20, 10, 1));
    // The media files are written before the tree that names them is loaded.
    useTree("complete.json");
    loadDatabase();
    // The log text is printed on failure, so any stray warning shows up.
    EXPECT_EQ(0, problemLines()) << logText();

    DataSound* blip = database->getSound("Blip");
    DataSound* bang = database->getSound("Bang");
    DataSheet* walk = database->getSheet("Walk");
    DataModel* hero = database->getModel("Hero");
    DataCharacter* player = database->getCharacter("Hero");
    DataCutscene* opening = database->getCutscene("Opening");
    DataMap* start = database->getMap("Start");
    ASSERT_TRUE(blip && bang && walk && hero && player && opening && start);
    ASSERT_NE(nullptr, database->getSprite("Icon"));

    EXPECT_EQ(walk, hero->sheet) << "sheets are built before the models that name them";
    EXPECT_EQ(walk, database->getItem("Coin")->sheet);
    EXPECT_EQ(hero, database->getNPC("Guide")->model);
    const DataProjectile* ball = database->getProjectile("Ball");
    EXPECT_EQ(walk, ball->sheet);
    EXPECT_EQ(blip, ball->activationSound);
    EXPECT_EQ(bang, ball->impactSound);
    EXPECT_EQ(ball, ball->explosion);
    EXPECT_EQ(ball, database->getWeapon("Gun")->projectile);
    EXPECT_EQ(bang, database->getWeapon("Gun")->shot);
    EXPECT_EQ(hero, player->model);
    EXPECT_EQ(database->getWeapon("Gun"), player->weapon);
    EXPECT_EQ(bang, player->dieSound);
    EXPECT_EQ(blip, player->swimSound);
    ASSERT_EQ(2u, opening->slides.size());
    // The slides are 8 by 8 pixels, so a centred origin is (4, 4).
    EXPECT_EQ(sf::Vector2f(4.0f, 4.0f), opening->slides[1]->sprite->getOrigin()) << "slides are centred";
    EXPECT_EQ(database->getTrack("Menu"), opening->track);
    EXPECT_EQ(player, start->player);
    EXPECT_EQ(opening, start->intro);
    EXPECT_EQ(opening, start->outro);
    // The preview was written 20 by 10, and its origin stays at the top-left corner.
    EXPECT_EQ(sf::Vector2f(20.0f, 10.0f), start->preview->size);
    EXPECT_EQ(sf::Vector2f(0.0f, 0.0f), start->preview->sprite->getOrigin()) << "previews are not centred";
    EXPECT_EQ(5, start->itemCount);
}

} // namespace
} // namespace zev
