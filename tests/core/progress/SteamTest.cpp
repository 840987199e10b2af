/*
 * Checks the Steam wrapper against a ScriptedStore that each test sets up, or against no store at
 * all. Each test builds Steam into the shared steam pointer, works with it, then deletes it and
 * sets it back to null. Construction writes steam_appid.txt and starts the store. It also reads
 * the user id, language, achievements and boards. Destruction shuts the store down once and
 * removes the id file. The LogCapture fixture supplies logged, countLines and problemLines, so a
 * test can assert which WARN or ERR lines appeared.
 */
#include "core/progress/Steam.h"

#include "core/progress/Leaderboard.h"
#include "core/util/Utility.h"
#include "support/LogCapture.h"
#include "support/ScriptedStore.h"

#include <unistd.h>

#include <sys/stat.h>

using namespace zev;
using Store = test::ScriptedStore;

namespace {

using SteamTest = test::LogCapture;

TEST_F(SteamTest, WithoutTheStoreEverythingIsNeutral)
{
    // A leftover from an earlier run with the store goes too.
    test::writeFile("steam_appid.txt", "1\n");
    // No ScriptedStore is in scope, so the store reports that it is not running. Construction logs
    // one WARN and leaves initialized false.
    steam = new Steam();
    EXPECT_FALSE(steam->initialized);
    EXPECT_TRUE(logged("WARN", "Steam is not running"));
    EXPECT_STREQ(steam->getLanguage(), "english");
    EXPECT_FALSE(steam->getAchievement("Easy"));
    // With the store off this call must do nothing and must not fail.
    steam->setAchievement("Easy");

    Leaderboard* board = new Leaderboard("Easy", true);
    steam->leaderboards.push_back(board);
    steam->findLeaderboards();
    steam->uploadScore("Easy", 1000);
    steam->update();
    // findLeaderboards and uploadScore make no store call here. The board keeps noAPICall in both
    // call slots, yet it stays in the list and can still be looked up by name.
    EXPECT_EQ(steam->getLeaderboard("Easy"), board) << "boards are there without the store";
    EXPECT_EQ(board->findCall, noAPICall);
    EXPECT_EQ(board->uploadCall, noAPICall);
    EXPECT_EQ(steam->getHighscore("Easy"), 0);
    EXPECT_FALSE(steam->allLeaderboardsFound());

    delete steam;
    // Clearing the pointer after delete keeps any later code from seeing a freed Steam.
    steam = nullptr;
    EXPECT_FALSE(fileExists("steam_appid.txt"));
}

TEST_F(SteamTest, StartsAfterWritingTheAppIdAndRemovesItAtShutDown)
{
    Store store;
    steam = new Steam();
    EXPECT_TRUE(steam->initialized);
    // appIdFileAtInit records whether the id file already existed when the store's init ran. So
    // the file must be written before init is called.
    EXPECT_TRUE(store.appIdFileAtInit);
    const std::string appId = test::readFile("steam_appid.txt");
    // The file must hold at least one digit and then exactly one newline. For example, "1\n" has
    // size 2, and its first non-digit is at index 1, which is size - 1.
    ASSERT_GE(appId.size(), 2u);
    EXPECT_EQ(appId.back(), '\n');
    EXPECT_EQ(appId.find_first_not_of("0123456789"), appId.size() - 1);
    // The user id comes from the player id the store reports, and the language from the store's
    // script.
    EXPECT_EQ(steam->userId, CSteamID(store.playerId));
    EXPECT_NE(steam->utils, nullptr);
    EXPECT_STREQ(steam->getLanguage(), "german");
    EXPECT_EQ(problemLines(), 0);

    delete steam;
    steam = nullptr;
    EXPECT_FALSE(fileExists("steam_appid.txt"));
    // Shut-down reaches the store exactly once, and it removes the id file.
    EXPECT_EQ(store.shutdownCalls, 1);
}

// The id file is written as the player's files are: a link at its name,
// symbolic or hard, is replaced, and the file it named keeps its bytes.
TEST_F(SteamTest, ALinkAtTheAppIdFileIsReplacedNotWrittenThrough)
{
    // symlink and link share the POSIX signature (target, path), so one function pointer type
    // covers both kinds of link.
    const struct {
        const char* name;
        int (*make)(const char* target, const char* path);
    } cases[] = {
        {"symbolic link", symlink},
        {"hard link",     link   },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a fresh scratch directory, so the second case never sees the first
        // case's files.
        test::ScratchDir dir("steam-link");
        test::writeFile("elsewhere.txt", "kept\n");
        ASSERT_EQ(c.make("elsewhere.txt", "steam_appid.txt"), 0);
        Store store;
        steam = new Steam();
        EXPECT_TRUE(steam->initialized);
        EXPECT_TRUE(store.appIdFileAtInit);
        struct stat info;
        // lstat does not follow links. A link left at the name would show up here, but a regular
        // file with one link shows that the name now holds a file of its own.
        ASSERT_EQ(lstat("steam_appid.txt", &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_nlink, 1u);
        const std::string appId = test::readFile("steam_appid.txt");
        ASSERT_GE(appId.size(), 2u);
        EXPECT_EQ(appId.find_first_not_of("0123456789"), appId.size() - 1) << appId;
        EXPECT_EQ(test::readFile("elsewhere.txt"), "kept\n");
        delete steam;
        steam = nullptr;
        // Removing the id file at shut-down removes only that name; the file the link pointed at
        // keeps its bytes.
        EXPECT_EQ(test::readFile("elsewhere.txt"), "kept\n");
    }
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(SteamTest, AFailedStartOrAnUnwritableAppIdLeavesTheStoreOff)
{
    // The false run has the store refuse init. The true run puts a directory where the id file
    // must go.
    for (bool blockFile : {false, true}) {
        test::ScratchDir dir(blockFile ? "steam-blocked" : "steam-refused");
        Store store;
        store.initResult = false;
        if (blockFile) {
            // A directory of that name cannot be opened for writing.
            mkdir("steam_appid.txt", 0755);
        }
        steam = new Steam();
        EXPECT_FALSE(steam->initialized);
        // If the id file cannot be written, init is never attempted. Otherwise init is tried once
        // and refused.
        EXPECT_EQ(store.initCalls, blockFile ? 0 : 1);
        EXPECT_FALSE(steam->getAchievement("Easy"));
        delete steam;
        steam = nullptr;
        // A store that never started is never shut down.
        EXPECT_EQ(store.shutdownCalls, 0);
        EXPECT_EQ(isDirectory("steam_appid.txt"), blockFile) << "the shut-down removes no folder";
    }
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(SteamTest, AchievementsAreStoredOneByOne)
{
    Store store;
    // The Cave achievement is preset in the store, so reading it needs no earlier set.
    store.achievements["Cave"] = true;
    steam = new Steam();
    steam->setAchievement("Easy");
    steam->setAchievement("Hard");
    // A null name is ignored: nothing is recorded and no stats are stored.
    steam->setAchievement(nullptr);
    EXPECT_EQ(store.setAchievements, (std::vector<std::string>{"Easy", "Hard"}));
    // Each achievement set is followed by its own StoreStats call, so two names give two calls.
    EXPECT_EQ(store.storeStatsCalls, 2);
    EXPECT_TRUE(steam->getAchievement("Cave"));
    EXPECT_TRUE(steam->getAchievement("Easy"));
    EXPECT_FALSE(steam->getAchievement("Lab")) << "unknown to the store";
    delete steam;
    steam = nullptr;
}

TEST_F(SteamTest, BoardsAreFoundByExactNameFirstOneWins)
{
    Store store;
    // The player's own row scores 20 and another player's row scores 80.
    store.addBoard("Race", false).rows = {
        {store.playerId, 20},
        {5,              80}
    };
    steam = new Steam();
    EXPECT_TRUE(steam->allLeaderboardsFound()) << "no boards at all";
    Leaderboard* first = new Leaderboard("Race", false);
    Leaderboard* second = new Leaderboard("Race", false);
    steam->leaderboards.push_back(first);
    steam->leaderboards.push_back(second);
    // Lookup walks the list in order and compares names exactly, with case. So the first "Race"
    // wins, "race" finds nothing, and a null name gives null.
    EXPECT_EQ(steam->getLeaderboard("Race"), first);
    EXPECT_EQ(steam->getLeaderboard("race"), nullptr);
    EXPECT_EQ(steam->getLeaderboard(nullptr), nullptr);

    steam->findLeaderboards();
    // Find and score results arrive only through update. This test counts on four frames being
    // enough for the script to answer them.
    for (int frame = 0; frame < 4; ++frame) {
        steam->update();
    }
    EXPECT_TRUE(steam->allLeaderboardsFound());
    // The highscore is the player's own row (20), and the best score is the top row (80).
    EXPECT_EQ(steam->getHighscore("Race"), 20);
    EXPECT_EQ(steam->getBestscore("Race"), 80);

    steam->uploadScore("Race", 30);
    ASSERT_EQ(store.uploads.size(), 1u);
    // The upload goes to the handle of the board that the name lookup returns, which is the first
    // one.
    EXPECT_EQ(store.uploads[0].board, first->handle);
    delete steam;
    steam = nullptr;
}

} // namespace
