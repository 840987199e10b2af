/*
 * Exercises the save-game progress object against a fixture that starts, stops and restarts the
 * game, reading save.json and records.json back from disk after each step. Each test begins with
 * newGame and load, then drives map changes, flags, pick-ups, deaths and timers. It checks both
 * the in-memory cache and the written file through member and saved. Restarts show what the next
 * start takes in, and records is checked wherever progress unlocks achievements or stores best
 * times.
 */
#include "core/app/Process.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataMap.h"
#include "core/text/FontStyle.h"
#include "support/SaveGameFixture.h"

#include <cstring>
#include <limits>

using namespace zev;

namespace {

class ProgressTest : public test::SaveGameFixture {
protected:
    void SetUp() override
    {
        SaveGameFixture::SetUp();
        // GTEST_SKIP inside SetUp marks the test skipped, so its body never runs without a
        // display.
        if (!test::hasDisplay()) {
            GTEST_SKIP() << "map records need a display";
        }
        // The timer draws on the screen.
        gameServices.with(test::SERVICE_SCREEN);
        startGame();
    }

    // JSON_ENCODE_ANY lets scalars such as true or 3 be dumped, which json_dumps otherwise
    // refuses. A missing member dumps to null, so the result reads "none"; for example,
    // saved("Map.Gone") gives "none". The dumped text is malloc'd by jansson, hence the free.
    static std::string member(json_t* file, const char* path)
    {
        json_t* value = json_object_get_branch(file, path);
        char* text = json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT);
        std::string result = text != nullptr ? text : "none";
        free(text);
        return result;
    }

    // One member of save.json as JSON text.
    static std::string saved(const char* path)
    {
        json_t* file = savedFile("save.json");
        const std::string result = member(file, path);
        // The text was copied into result before the file's tree is released.
        json_decref(file);
        return result;
    }
};

// Counts each onFlagChanged call so a test can see how many flag changes progress reported to its
// process.
class CountingProcess : public Process {
public:
    CountingProcess()
        : Process(nullptr)
    {
    }
    void onFlagChanged() override { ++flagChanges; }
    int flagChanges = 0;
};

// A new game writes an empty object and has no map until load. Load builds the cache from the
// campaign start and saves it at once. The next start then takes that file in whole rather than
// falling back to the default cache.
TEST_F(ProgressTest, NewGameWritesEmptyAndTheLoadSavesTheWholeCache)
{
    progress->newGame(DIFFICULTY_NORMAL);
    EXPECT_EQ(test::readFile("save.json"), "{}");
    EXPECT_EQ(progress->map, nullptr);

    progress->load();
    ASSERT_NE(progress->map, nullptr);
    EXPECT_STREQ(progress->map->name, "Start");
    EXPECT_EQ(progress->difficulty, DIFFICULTY_NORMAL);
    EXPECT_EQ(progress->mode, MODE_NAVIGATION) << "a new game's first map has no leave row";
    EXPECT_EQ(progress->stage, STAGE_INTRO) << "a game never saved opens with the cut-scene";
    EXPECT_EQ(saved("Default"), "false");
    EXPECT_EQ(saved("Current.Map"), "\"Start\"");
    EXPECT_EQ(saved("Difficulty"), "\"normal\"");
    EXPECT_EQ(saved("Map.Start"), "{\"Finished\":false,\"Item\":[]}");

    // The next start takes the file in whole and continues in the world.
    progress->pickItem(3, false);
    restartGame();
    EXPECT_FALSE(progress->isDefaultCache());
    progress->load();
    EXPECT_EQ(progress->stage, STAGE_WORLD);
    EXPECT_EQ(json_array_size(json_object_get(progress->mapNode, "Item")), 1u);
    // A file the game wrote itself must pass its checksum on the next start.
    EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'save.json'"), 0);
}

// Training swaps in its own cache at easy difficulty, so its flags, deaths and checkpoint land
// there. Finishing releases that cache, and save.json and the tree's cache come out unchanged.
TEST_F(ProgressTest, TrainingNeverWritesTheSaveGame)
{
    progress->newGame(DIFFICULTY_HARD);
    progress->load();
    progress->setFlag("Visited");
    const std::string before = test::readFile("save.json");
    // Kept to prove after training that the tree still holds this very cache object and that no
    // training flag reached it.
    json_t* treeCache = tree("Data.Game.Cache");

    progress->startTraining("Start");
    // Two starts in a row: the checks below show the second did not make the training cache the
    // saved one.
    progress->startTraining("Hub");
    EXPECT_NE(progress->cache, treeCache);
    EXPECT_EQ(progress->difficulty, DIFFICULTY_EASY);
    EXPECT_FALSE(progress->hasFlag("Visited"));
    progress->tick();
    progress->addDeath();
    progress->setFlag("TrainingFlag");
    progress->setCheckpoint(4);
    EXPECT_EQ(progress->deaths, 1);
    EXPECT_EQ(json_integer_value(json_object_get_branch(progress->cache, "Stats.Deaths")), 1);
    progress->finishLevel();
    EXPECT_TRUE(progress->finished);
    // After training the cache pointer is null, yet hasFlag below still answers from the saved
    // game.
    EXPECT_EQ(progress->cache, nullptr);
    EXPECT_EQ(progress->mapNode, nullptr) << "left pointing into the released cache";

    EXPECT_EQ(test::readFile("save.json"), before);
    EXPECT_EQ(json_object_get_branch(treeCache, "Flags.TrainingFlag"), nullptr);
    EXPECT_EQ(tree("Data.Game.Cache"), treeCache);
    EXPECT_TRUE(progress->hasFlag("Visited")) << "the menus read the saved game again";
    EXPECT_FALSE(progress->hasFlag("TrainingFlag"));
}

// The same checks run for newGame and for erase, with the bool printed in failure messages. Each
// must drop map and mapNode, point cache back at the tree's default cache and write {}.
TEST_F(ProgressTest, NewGameAndEraseLetGoOfTheOldCache)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->pickItem(3, false);
    for (const bool erase : {false, true}) {
        progress->load();
        ASSERT_NE(progress->mapNode, nullptr);
        if (erase) {
            progress->erase();
        } else {
            progress->newGame(DIFFICULTY_HARD);
        }
        EXPECT_EQ(progress->map, nullptr) << erase;
        EXPECT_EQ(progress->mapNode, nullptr) << erase << ": left in the replaced cache";
        EXPECT_EQ(progress->cache, tree("Data.Game.Cache")) << erase;
        EXPECT_TRUE(progress->isDefaultCache()) << erase;
        EXPECT_EQ(test::readFile("save.json"), "{}") << erase;
        // With no map loaded, the pick-up has to be dropped rather than create a map entry.
        progress->pickItem(5, false);
        EXPECT_EQ(saved("Map"), "{}") << erase << ": a pick-up without a map lands nowhere";
    }
}

// There are three bad files at start: one whose checksum fails, and two whose checksum matches but
// whose content is not a usable save. Each gives a default cache at easy difficulty on Start with
// no items. In every case records.json and its unlocks survive untouched.
TEST_F(ProgressTest, BadSaveFilesAtStartUpLeaveANewCampaignAndKeepTheRecords)
{
    const struct {
        const char* label;
        const char* save;
        bool edited;
    } cases[] = {
        {"edited by hand",        nullptr,  true },
        {"an array with its sum", "[1, 2]", false},
        {"empty with its sum",    "",       false},
    };
    for (const auto& c : cases) {
        progress->newGame(DIFFICULTY_NORMAL);
        progress->load();
        progress->pickItem(3, false);
        records->unlock(ACHIEVEMENT_LAB);
        stopGame();
        if (c.edited) {
            std::string text = test::readFile("save.json");
            // Swaps "normal" for a string of the same six characters, so the JSON stays valid but
            // the stored checksum no longer matches.
            text.replace(text.find("normal"), 6, "hard!!");
            test::writeFile("save.json", text);
        } else {
            // Only the checksum service runs here, so the bad file gets a matching sum and the
            // load has to reject it on content alone.
            services.start(test::only({test::SERVICE_CHECKSUM}));
            test::writeFile("save.json", c.save);
            checksum->update("save.json");
            services.stopFrom(test::SERVICE_CHECKSUM);
        }
        services.rebuild(test::SERVICE_LOG);

        startGame();
        EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'save.json'"), c.edited ? 1 : 0) << c.label;
        EXPECT_TRUE(progress->isDefaultCache()) << c.label;
        EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_LAB)) << c.label;
        EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'records.json'"), 0) << c.label;
        progress->load();
        ASSERT_NE(progress->map, nullptr) << c.label;
        EXPECT_STREQ(progress->map->name, "Start") << c.label;
        EXPECT_EQ(json_array_size(json_object_get(progress->mapNode, "Item")), 0u) << c.label;
        // Easy even though the rejected save was a normal game.
        EXPECT_EQ(progress->difficulty, DIFFICULTY_EASY) << c.label;
    }
}

// Setting MoneyDonated unlocks the donation achievement and saves with the cash still 3. Only then
// does it zero the cash, so the next save writes 0.
TEST_F(ProgressTest, DonatingUnlocksDonationAndEmptiesTheCashAfterTheSave)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    CountingProcess process;
    // Progress reports flag changes to this process, and flagChanges counts them.
    progress->process = &process;
    progress->cash = 3;
    progress->setFlag("MoneyDonated");
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_DONATION));
    EXPECT_EQ(saved("Stats.Cash"), "3");
    EXPECT_EQ(progress->cash, 0);
    EXPECT_EQ(process.flagChanges, 1);
    json_t* recordsFile = savedFile("records.json");
    EXPECT_EQ(member(recordsFile, "Achievement.Donation"), "true");
    json_decref(recordsFile);

    progress->addDeath();
    EXPECT_EQ(saved("Stats.Cash"), "0");
    // Empty and null flag names are ignored: the process hears of no further change.
    progress->setFlag("");
    progress->setFlag(nullptr);
    EXPECT_EQ(process.flagChanges, 1);
}

// Finishing a dream map records its best time and achievement, sets Beaten and marks it finished.
// It then moves to Hub in navigation mode, saving the dream map as origin. Replay later returns to
// Hub with no cut-scenes, and with cut-scenes off a dream never opens on its intro.
TEST_F(ProgressTest, DreamLeadsToNavigationAndReplayReturnsToTheOrigin)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->goToMap("MilitaryBase", MODE_DREAM, true);
    EXPECT_EQ(progress->stage, STAGE_INTRO);
    progress->afterCutscene();
    EXPECT_EQ(progress->stage, STAGE_WORLD);
    progress->levelTime = 42.5f;
    // Completed at once, though the outro is still to play.
    progress->finishLevel();
    EXPECT_FLOAT_EQ(records->bestTime("MilitaryBase"), 42.5f);
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_MILITARYBASE));
    EXPECT_STREQ(progress->map->name, "Hub");
    EXPECT_EQ(progress->mode, MODE_NAVIGATION);
    EXPECT_EQ(progress->stage, STAGE_INTRO);
    EXPECT_TRUE(progress->hasFlag("BeatenMilitaryBase"));
    EXPECT_TRUE(progress->isMapFinished("MilitaryBase"));
    EXPECT_EQ(saved("Current.Mode"), "\"navigation\"");
    EXPECT_EQ(saved("Current.Origin"), "\"MilitaryBase\"");
    EXPECT_EQ(saved("Map.MilitaryBase.Finished"), "true");
    progress->afterCutscene();
    EXPECT_EQ(progress->stage, STAGE_WORLD) << "the hub's intro has played";
    progress->afterCutscene();
    EXPECT_STREQ(progress->map->name, "Hub") << "in the world the end of a cut-scene completes nothing";
    EXPECT_FALSE(progress->hasFlag("BeatenHub"));

    progress->setCheckpoint(9);
    progress->goToMap("MilitaryBase", MODE_REPLAY, true);
    // Replay starts with no checkpoint; the 9 set on Hub is not carried over.
    EXPECT_EQ(progress->checkpoint(), -1);
    EXPECT_EQ(progress->stage, STAGE_WORLD) << "no cut-scenes in replay";
    progress->finishLevel();
    EXPECT_STREQ(progress->map->name, "Hub");
    EXPECT_EQ(progress->mode, MODE_NAVIGATION);
    EXPECT_EQ(progress->stage, STAGE_WORLD);

    // With cut-scenes switched off, even a dream entered with the same argument opens straight in
    // the world.
    setCutscenes(false);
    progress->goToMap("Start", MODE_DREAM, true);
    EXPECT_EQ(progress->stage, STAGE_WORLD);
    progress->finishLevel();
    EXPECT_STREQ(progress->map->name, "Hub");
    EXPECT_EQ(progress->stage, STAGE_WORLD);
}

// The final map is completed, and saved, before its outro: a game closed
// then is over when it is loaded again, and names no map to fall back from.
TEST_F(ProgressTest, ASaveWhoseFinalMapIsFinishedLoadsAsAFinishedCampaign)
{
    // Finishing Start is not the end of the campaign: the reload lands on Hub. Finishing End sets
    // finished, and that state survives a restart.
    progress->newGame(DIFFICULTY_NORMAL);
    progress->load();
    progress->goToMap("Start", MODE_NAVIGATION, false);
    progress->finishLevel();
    restartGame();
    progress->load();
    EXPECT_FALSE(progress->finished) << "a map finished that is not the final one";
    EXPECT_STREQ(progress->map->name, "Hub");

    progress->goToMap("End", MODE_NAVIGATION, false);
    progress->finishLevel();
    ASSERT_TRUE(progress->finished);
    EXPECT_EQ(saved("Map.End.Finished"), "true");
    restartGame();
    progress->load();
    EXPECT_TRUE(progress->finished);
    EXPECT_EQ(progress->difficulty, DIFFICULTY_NORMAL);
    EXPECT_FALSE(logged("WARN", "Starting the campaign from \"Start\"")) << "not sent back to the start";
    // A finished campaign reloads without looking up an empty map name.
    EXPECT_FALSE(logged("ERR", "Map \"\" is not found"));

    // A new game after a finished campaign clears the finished state.
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    EXPECT_FALSE(progress->finished) << "a new game after it";
}

// Each mode's level list depends on flags and finished maps. The lambda turns the returned array
// into space-separated names and releases it.
TEST_F(ProgressTest, LevelListsOfEveryMode)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    const auto list = [](int mode) {
        json_t* levels = progress->levelList(mode);
        const std::string text = names(levels);
        json_decref(levels);
        return text;
    };
    EXPECT_EQ(list(MODE_DREAM), "");
    EXPECT_STREQ(progress->menuMessage(MODE_DREAM), "Game.Message.BedFreshener");
    EXPECT_FALSE(progress->menuHasNew(MODE_DREAM));
    EXPECT_EQ(list(MODE_REPLAY), "");
    EXPECT_EQ(list(MODE_NAVIGATION), "Start Hub");
    EXPECT_EQ(list(MODE_TRAINING), "Start Hub End");

    // The SleepyBase flag opens the base in dream mode, clears the menu message and marks the menu
    // as having something new.
    progress->setFlag("SleepyBase");
    EXPECT_EQ(list(MODE_DREAM), "MilitaryBase");
    EXPECT_STREQ(progress->menuMessage(MODE_DREAM), "");
    EXPECT_TRUE(progress->menuHasNew(MODE_DREAM));

    progress->goToMap("MilitaryBase", MODE_DREAM, false);
    progress->completeLevel();
    progress->setFlag("SleepyCave");
    progress->goToMap("Cave", MODE_DREAM, false);
    progress->completeLevel();
    records->unlock(ACHIEVEMENT_MILITARYBASE);
    // With both dream maps completed the dream list is empty again and the message changes. The
    // completed base now shows in replay and training.
    EXPECT_EQ(list(MODE_DREAM), "");
    EXPECT_STREQ(progress->menuMessage(MODE_DREAM), "Game.Message.BedOverslept");
    EXPECT_EQ(list(MODE_REPLAY), "MilitaryBase");
    EXPECT_EQ(list(MODE_TRAINING), "Start Hub MilitaryBase End");

    // A group whose levels are all finished is skipped; none left gives [].
    for (const char* name : {"Start", "Hub"}) {
        // Finished is written straight into the cache without a save, so only how the list reads
        // the cache is under test.
        json_object_set_new(json_object_get_branchf(progress->cache, "Map.%s", name), "Finished", json_true());
    }
    EXPECT_EQ(list(MODE_NAVIGATION), "End");
    progress->goToMap("End", MODE_NAVIGATION, false);
    progress->completeLevel();
    // An empty list is still an array, not null.
    json_t* none = progress->levelList(MODE_NAVIGATION);
    EXPECT_TRUE(json_is_array(none));
    EXPECT_EQ(json_array_size(none), 0u);
    json_decref(none);
}

TEST_F(ProgressTest, ItemsMoneyAndCollections)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->pickItem(3, false);
    EXPECT_EQ(progress->itemsTextAll().toAnsiString(), "33%");
    EXPECT_EQ(progress->itemsTextCurrent().toAnsiString(), "50%");
    EXPECT_EQ(saved("Map.Start.Item"), "[3]");
    progress->pickItem(4, false);
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_COLLECTALL));

    progress->goToMap("MilitaryBase", MODE_DREAM, false);
    // With the second argument true the pick-up counts as money, taking cash from 0 to 1 here.
    progress->pickItem(8, true);
    EXPECT_TRUE(progress->hasAllMoney());
    EXPECT_TRUE(progress->hasFlag("HasMoney"));
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_COLLECTALL));
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_COLLECTFRESH));
    EXPECT_EQ(progress->cashText().toAnsiString(), "$ 1");
    EXPECT_EQ(progress->itemsTextOf("Start").toAnsiString(), "100%");
    EXPECT_EQ(progress->itemsTextOf("Hub").toAnsiString(), "100%");

    progress->setFlag("HasSoap");
    // The fresh collection is unlocked by an explicit checkCollections after HasSoap is set.
    progress->checkCollections();
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_COLLECTFRESH));
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_COLLECTGAMES));
}

TEST_F(ProgressTest, FlagNamesAreCutAndTimersAdvanceOnTheGameStep)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    const std::string longName(150, 'x');
    progress->setBeaten(longName.c_str());
    // "Beaten" plus 150 x's is 156 characters, and the stored flag keeps only the first 127 of
    // them.
    EXPECT_TRUE(progress->hasFlag(("Beaten" + longName).substr(0, 127).c_str()));

    // Advancing 25000 gives 0.025 seconds on both timers, so the frame timer counts in
    // microseconds.
    frameTimer->advance(25000);
    progress->tick();
    EXPECT_FLOAT_EQ(progress->totalTime, 0.025f);
    EXPECT_FLOAT_EQ(progress->levelTime, 0.025f);
    // A paused frame adds nothing, so the total stays at 0.025.
    frameTimer->pauseFrame();
    progress->tick();
    EXPECT_FLOAT_EQ(progress->totalTime, 0.025f);
    // Shown as minutes:seconds.milliseconds.
    EXPECT_EQ(progress->totalTimeText().toAnsiString(), "00:00.025");
    progress->addDeath();
    EXPECT_EQ(saved("Stats.Deaths"), "1");
    EXPECT_EQ(progress->deathsText().toAnsiString(), "1");
}

// The datamodel lets a save hold the largest int; counting on from there stays.
TEST_F(ProgressTest, CountersAtTheirLimitStayThere)
{
    // Both counters start at INT_MAX. Adding a death and a money pick-up must leave them there
    // with a warning rather than wrap round, and the saved value must survive a restart.
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    const int most = std::numeric_limits<int>::max();
    progress->deaths = most;
    progress->cash = most;
    progress->addDeath();
    progress->pickItem(3, true);
    EXPECT_EQ(progress->deaths, most);
    EXPECT_EQ(progress->cash, most);
    EXPECT_TRUE(logged("WARN", "Death count is at its maximum"));
    EXPECT_TRUE(logged("WARN", "Cash count is at its maximum"));
    EXPECT_EQ(saved("Stats.Deaths"), std::to_string(most));

    restartGame();
    progress->load();
    EXPECT_EQ(progress->deaths, most) << "the next start takes the count in";
}

TEST_F(ProgressTest, TheTimerShowsInTrainingOrWithItsSetting)
{
    screen->createLayer(Screen::interfaceLayer, 800, 600, false);
    FontStyle menuText;
    menuText.colour = sf::Color(250, 200, 0);
    menuText.size = 17;
    style->menu.text = &menuText;
    progress->applyStyle();
    // The outline is each text channel taken from 255, so 250, 200, 0 gives 5, 55, 255. The size
    // 17 comes straight from the menu style.
    EXPECT_EQ(progress->timerText->getOutlineColor(), sf::Color(5, 55, 255, 255));
    EXPECT_EQ(progress->timerText->getCharacterSize(), 17u);
    EXPECT_EQ(progress->timerText->getPosition(), sf::Vector2f(5.0f, 5.0f));

    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->totalTime = 75.5f;
    const struct {
        bool training;
        bool setting;
        bool shown;
    } cases[] = {
        {false, false, false},
        {false, true,  true },
        {true,  false, true }
    };
    for (const auto& c : cases) {
        if (c.training) {
            progress->startTraining("Hub");
            // Set again after startTraining so the expected text stays 01:15.500, which is 75.5
            // seconds.
            progress->totalTime = 75.5f;
        }
        json_object_set_branch(settings->node, "Game.Timer", json_boolean(c.setting));
        // Cleared first so a timer that is not drawn reads as empty.
        progress->timerText->setString("");
        progress->drawTimer();
        EXPECT_EQ(progress->timerText->getString().toAnsiString(), c.shown ? "01:15.500" : "")
            << c.training << c.setting;
    }
    // menuText is a local, so the style must not keep pointing at it after the test.
    style->menu.text = nullptr;
}

TEST_F(ProgressTest, AMapWithoutRecordSendsTheCampaignBackToItsStart)
{
    // A save game naming a map that is gone.
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    // The save is edited in the cache and written out, so the restart reads a current map with no
    // record.
    json_object_set_branch(progress->cache, "Current.Map", json_string("Gone"));
    progress->save();
    restartGame();
    progress->load();
    ASSERT_NE(progress->map, nullptr);
    EXPECT_STREQ(progress->map->name, "Start");
    EXPECT_TRUE(logged("ERR", "Object 'Gone' is not found"));
    EXPECT_TRUE(logged("WARN", "Starting the campaign from \"Start\""));
    EXPECT_EQ(saved("Current.Map"), "\"Start\"");
    // The missing map gets no entry of its own in the save.
    EXPECT_EQ(saved("Map.Gone"), "none");

    // A campaign entry naming one: the cave leads on to "Gone".
    progress->goToMap("Cave", MODE_DREAM, false);
    progress->completeLevel();
    // A campaign entry leading to a missing map also falls back to Start, and the campaign is not
    // finished.
    EXPECT_STREQ(progress->map->name, "Start");
    EXPECT_FALSE(progress->finished);

    // After the final map the next one is rightly none.
    const int warningsBefore = countLines("WARN", "Starting the campaign from \"Start\"");
    progress->goToMap("End", MODE_NAVIGATION, false);
    progress->completeLevel();
    EXPECT_TRUE(progress->finished);
    EXPECT_EQ(progress->map, nullptr);
    // Reaching no next map after End is the normal end, so it adds no fallback warning.
    EXPECT_EQ(countLines("WARN", "Starting the campaign from \"Start\""), warningsBefore);

    // No start either: no map, and nothing breaks.
    progress->erase();
    // The campaign's start now names a map that does not exist, so load, goToMap, pickItem and
    // finishLevel all run with no map.
    json_object_set_new(progress->campaign, "Start", json_string("Nowhere"));
    progress->load();
    EXPECT_EQ(progress->map, nullptr);
    progress->goToMap("Gone", MODE_DREAM, true);
    EXPECT_EQ(progress->map, nullptr);
    EXPECT_EQ(progress->mapNode, nullptr);
    progress->pickItem(1, true);
    progress->finishLevel();
    EXPECT_TRUE(logged("ERR", "Object 'Nowhere' is not found"));
}

} // namespace
