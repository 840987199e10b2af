/*
 * Checks the records object, which keeps high scores, best times and achievements in records.json
 * and reconciles them with a scripted leaderboard store. startWithStore builds the store with
 * three timed difficulty boards and six score boards before the game starts. frames steps the
 * store and records->sync together, so board answers delayed by latency arrive over several
 * frames. writtenAfterRemoval deletes records.json and reports whether an action wrote it again,
 * which tells whether a submission was stored.
 */
#include "core/progress/Leaderboard.h"
#include "core/util/Utility.h"
#include "support/SaveGameFixture.h"
#include "support/ScriptedStore.h"

#include <functional>
#include <memory>

using namespace zev;
using Store = test::ScriptedStore;

namespace {

class RecordsTest : public test::SaveGameFixture {
protected:
    // Without map records: the campaign's timed maps have no boards.
    void startWithStore(int latency = 0)
    {
        // The store is built before startGame so the starting game finds its boards.
        store = std::make_unique<Store>();
        store->latency = latency;
        for (const char* name : {"Easy", "Normal", "Hard"}) {
            store->addBoard(name, true);
        }
        for (const char* name : {"BrickOut", "Hexagon", "Race", "Snake", "Simon", "Tetris"}) {
            store->addBoard(name, false);
        }
        startGame(false);
        records->registerLeaderboards();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            steam->update();
            records->sync();
        }
    }

    // The game is stopped while the store still exists, and only then is the store released.
    void TearDown() override
    {
        stopGame();
        store.reset();
        SaveGameFixture::TearDown();
    }

    // records.json is gone until the next write brings it back.
    static bool writtenAfterRemoval(const std::function<void()>& action)
    {
        std::remove("records.json");
        action();
        return fileExists("records.json");
    }

    std::unique_ptr<Store> store;
};

// For each arcade id, a score one below its threshold leaves the achievement locked and one more
// unlocks it. Ids 7 and 0 are outside the arcade range and store nothing.
TEST_F(RecordsTest, ArcadeScoresUnlockAtTheirThresholds)
{
    startGame(false);
    const struct {
        int arcadeId;
        int below;
        AchievementIdValue achievement;
    } cases[] = {
        {1, 99, ACHIEVEMENT_BRICKOUT},
        {2, 29, ACHIEVEMENT_HEXAGON },
        {3, 49, ACHIEVEMENT_RACE    },
        {4, 24, ACHIEVEMENT_SNAKE   },
        {5, 77, ACHIEVEMENT_SIMON   },
        {6, 49, ACHIEVEMENT_TETRIS  },
    };
    for (const auto& c : cases) {
        records->submitScore(c.arcadeId, c.below);
        EXPECT_FALSE(records->isUnlocked(c.achievement)) << c.arcadeId;
        EXPECT_EQ(records->highScore(c.arcadeId), c.below);
        records->submitScore(c.arcadeId, c.below + 1);
        EXPECT_TRUE(records->isUnlocked(c.achievement)) << c.arcadeId;
    }
    records->submitScore(7, 1000);
    records->submitScore(0, 1000);
    EXPECT_EQ(records->highScore(7), 0);
    json_t* file = savedFile("records.json");
    // Simon's last submission was 77 + 1 = 78, the threshold score.
    EXPECT_EQ(json_integer_value(json_object_get_branch(file, "Highscore.Simon")), 78);
    json_decref(file);
}

TEST_F(RecordsTest, OnlyABetterScoreOrTimeIsStoredAndUploaded)
{
    startWithStore();
    frames(4);
    records->submitScore(4, 10);
    // An equal or lower score writes nothing and uploads nothing.
    EXPECT_FALSE(writtenAfterRemoval([] { records->submitScore(4, 10); })) << "same score";
    EXPECT_FALSE(writtenAfterRemoval([] { records->submitScore(4, 9); })) << "lower score";
    EXPECT_EQ(records->highScore(4), 10);

    records->submitTime("Normal", 61.2f);
    EXPECT_FALSE(writtenAfterRemoval([] { records->submitTime("Normal", 61.2f); })) << "equal time";
    EXPECT_FALSE(writtenAfterRemoval([] { records->submitTime("Normal", 70.0f); })) << "slower time";
    EXPECT_TRUE(writtenAfterRemoval([] { records->submitTime("Normal", 59.8f); })) << "faster time";
    EXPECT_FLOAT_EQ(records->bestTime("Normal"), 59.8f);

    ASSERT_EQ(store->uploads.size(), 3u);
    EXPECT_EQ(store->uploads[0].score, 10);
    // Times upload in milliseconds: 61.2 seconds is 61200.
    EXPECT_EQ(store->uploads[1].score, 61200);
    EXPECT_EQ(store->uploads[2].score, 59800);
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_NORMAL));
}

// Beyond about 24 days the milliseconds no longer fit the board's integer:
// the upload is the longest time a board holds, never a wrapped-round best.
TEST_F(RecordsTest, ATimeTooLongForTheBoardUploadsTheLongestItHolds)
{
    startWithStore();
    frames(4);
    // Both times overflow an int in milliseconds: 2,200,000 seconds is 2.2e9 ms, above
    // 2,147,483,647.
    records->submitTime("Easy", 1.0e9f);
    records->submitTime("Hard", 2200000.0f);
    ASSERT_EQ(store->uploads.size(), 2u);
    for (const auto& upload : store->uploads) {
        EXPECT_GE(upload.score, 2147483000);
    }
    EXPECT_FLOAT_EQ(records->bestTime("Easy"), 1.0e9f) << "the local record keeps the seconds";
    // Negative seconds convert symmetrically with positive ones.
    EXPECT_EQ(toMilliseconds(-1.0e9f), -toMilliseconds(1.0e9f));
}

// A hard-campaign time unlocks all three difficulty achievements and nothing else. "Nowhere" keeps
// a local time, and a null board name is ignored.
TEST_F(RecordsTest, AHardCampaignUnlocksEveryDifficultyAndOtherNamesNothing)
{
    startGame(false);
    for (const char* board : {"Easy", "Normal", "Hard"}) {
        records->submitTime(board, 3600.0f);
    }
    records->submitTime("Nowhere", 5.0f);
    records->submitTime(nullptr, 5.0f);
    for (int id = 0; id < achievementCount; ++id) {
        const bool difficulty = id == ACHIEVEMENT_EASY || id == ACHIEVEMENT_NORMAL || id == ACHIEVEMENT_HARD;
        EXPECT_EQ(records->isUnlocked(id), difficulty) << enumToName(id, AchievementId);
    }
    EXPECT_FLOAT_EQ(records->bestTime("Nowhere"), 5.0f);
}

TEST_F(RecordsTest, BoardsAreRegisteredInOrderForTheTimedMaps)
{
    ORBISCA_REQUIRE_DISPLAY();
    startGame(true);
    records->registerLeaderboards();
    std::string boards;
    for (const Leaderboard* board : steam->leaderboards) {
        boards += std::string(board->name) + (board->isTime ? "/time " : " ");
    }
    // Difficulty boards come first, then the timed campaign map, then the six arcade boards in id
    // order.
    EXPECT_EQ(boards, "Easy/time Normal/time Hard/time MilitaryBase/time BrickOut Hexagon Race Snake Simon Tetris ");
}

TEST_F(RecordsTest, WithoutTheStoreRecordsStayLocalAndSurviveARestart)
{
    startGame(false);
    records->registerLeaderboards();
    EXPECT_TRUE(logged("ERR", "Object 'MilitaryBase' is not found")) << "a campaign map without record";
    // Nine boards: three difficulties and six arcade games, since MilitaryBase has no record here.
    EXPECT_EQ(steam->leaderboards.size(), 9u);
    records->unlock(ACHIEVEMENT_CAVE);
    records->submitScore(2, 40);
    records->sync();
    EXPECT_FALSE(records->synced);
    EXPECT_TRUE(records->isBoardIdle(2));
    EXPECT_EQ(records->worldBestScore(2), 0);
    EXPECT_EQ(records->scoreRank(2), 0);
    EXPECT_FLOAT_EQ(records->worldBestTime("Easy"), 0.0f);

    stopGame();
    startGame(false);
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_CAVE));
    // Hexagon unlocked from the score 40, above its threshold of 29 plus one.
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_HEXAGON));
    EXPECT_EQ(records->highScore(2), 40);
    EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'records.json'"), 0);
}

// Each side keeps the better value. Easy takes the store's 59.8 over the local 61.2, while Normal
// uploads the local 61200 ms against 65000. Snake takes the store's 30 over 20, and Tetris uploads
// the local 60 against 10. The store's Cave achievement comes down and is saved.
TEST_F(RecordsTest, ReconcilesEveryBoardAndAchievementWithTheStoreOnce)
{
    startWithStore(1);
    const uint64_t me = store->playerId;
    store->boardByName("Easy")->rows = {
        {me, 59800}
    };
    store->boardByName("Normal")->rows = {
        {me, 65000}
    };
    store->boardByName("Snake")->rows = {
        {me, 30}
    };
    store->boardByName("Tetris")->rows = {
        {me, 10}
    };
    store->achievements["Cave"] = true;
    json_object_set_new(records->times, "Easy", json_real(61.2));
    json_object_set_new(records->times, "Normal", json_real(61.2));
    json_object_set_new(records->highscores, "Snake", json_integer(20));
    json_object_set_new(records->highscores, "Tetris", json_integer(60));
    records->unlock(ACHIEVEMENT_LAB);
    store->setAchievements.clear();
    std::remove("records.json");

    // With latency 1 the boards cannot answer within one frame, so nothing is reconciled or
    // written yet.
    frames(1);
    EXPECT_FALSE(records->synced) << "the boards have not answered yet";
    EXPECT_FALSE(fileExists("records.json"));
    frames(20);
    EXPECT_TRUE(records->synced);
    EXPECT_FLOAT_EQ(records->bestTime("Easy"), 59.8f);
    EXPECT_FLOAT_EQ(records->bestTime("Normal"), 61.2f);
    EXPECT_EQ(records->highScore(4), 30);
    EXPECT_EQ(records->highScore(6), 60);
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_CAVE));
    ASSERT_EQ(store->uploads.size(), 2u);
    EXPECT_EQ(store->uploads[0].score, 61200);
    EXPECT_EQ(store->uploads[1].score, 60);
    json_t* file = savedFile("records.json");
    EXPECT_TRUE(json_is_true(json_object_get_branch(file, "Achievement.Cave")));
    json_decref(file);

    EXPECT_FLOAT_EQ(records->worldBestTime("Normal"), 61.2f);
    EXPECT_EQ(records->timeRank("Normal"), 1);
    EXPECT_TRUE(records->isBoardIdle(6));
    const size_t told = store->setAchievements.size();
    std::remove("records.json");
    frames(3);
    // Later frames neither resend achievements nor rewrite records.json.
    EXPECT_EQ(store->setAchievements.size(), told) << "reconciled once per run";
    EXPECT_FALSE(fileExists("records.json"));
}

// Only Easy exists in the store, so the other boards are never found and synced stays false.
// Meanwhile the unlocked achievement is sent again on each of the 20 frames.
TEST_F(RecordsTest, ABoardNeverFoundKeepsTheReconciliationGoing)
{
    store = std::make_unique<Store>();
    store->addBoard("Easy", true);
    startGame(false);
    records->registerLeaderboards();
    records->unlock(ACHIEVEMENT_LAB);
    store->setAchievements.clear();
    frames(20);
    EXPECT_FALSE(records->synced);
    EXPECT_EQ(store->setAchievements.size(), 20u) << "the unlocked achievement is told every frame";
    EXPECT_TRUE(steam->getLeaderboard("Easy")->synced);
    EXPECT_TRUE(records->isBoardIdle(1));
}

} // namespace
