/*
 * Tests the Leaderboard's asynchronous find, download and upload chains against a scripted store
 * that answers only as steam->update() polls it. Each test registers boards with steam and starts
 * a chain, then drives it to the end with settle(). It then checks the board's handle, scores,
 * rank and rows, and the requests the store recorded. Failures are scripted by call kind and
 * outcome, and expected log lines are counted through LogCapture.
 */
#include "core/progress/Leaderboard.h"

#include "core/progress/Steam.h"
#include "support/LogCapture.h"
#include "support/ScriptedStore.h"

#include <string>

using namespace zev;
using Store = test::ScriptedStore;

namespace {

// Another player's id. The fixture gives it the first row of "Easy", the next id the third row,
// and the Snake test makes it and the following ids friends.
constexpr uint64_t rival = 900;

class LeaderboardTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        store = new Store();
        store->personas[store->playerId] = "Me";
        store->personas[rival] = "Rival";
        // The time board's rows give the rival 50000 and the player 61200, so a found board reads
        // userRank 2 and bestScore 50000. "Snake" is a score board with no rows at all.
        Store::Board& times = store->addBoard("Easy", true);
        times.rows = {
            {rival,           50000},
            {store->playerId, 61200},
            {rival + 1,       70000}
        };
        store->addBoard("Snake", false);
        // Only the Steam service is started; the global steam used below is that service.
        services.start(test::only({test::SERVICE_STEAM}));
    }

    // The store client shuts down through the store.
    void TearDown() override
    {
        LogCapture::TearDown();
        delete store;
    }

    Leaderboard* addBoard(const char* name, bool isTime)
    {
        Leaderboard* board = new Leaderboard(name, isTime);
        // Pushing into steam->leaderboards is what lets findLeaderboards, update and
        // uploadScore-by-name reach the board.
        steam->leaderboards.push_back(board);
        return board;
    }

    // Polls like the frames do until nothing is pending.
    int settle()
    {
        int frames = 0;
        // The 100-frame cap ends a chain that never finishes instead of hanging the test. The
        // count returned lets the first test check exactly how many polls a chain took.
        while (store->hasPendingCalls() && frames < 100) {
            steam->update();
            ++frames;
        }
        return frames;
    }

    Leaderboard* foundBoard(const char* name, bool isTime)
    {
        Leaderboard* board = addBoard(name, isTime);
        board->find();
        settle();
        return board;
    }

    Store* store = nullptr;
};

TEST_F(LeaderboardTest, FindReadsTheUserScoreThenTheBestScore)
{
    // With latency 2, two polls do not answer the find, so the handle is still 0. settle() then
    // needs five more frames for the find and the two score downloads chained after it.
    store->latency = 2;
    Leaderboard* board = addBoard("Easy", true);
    // A board that has not been found yet reports LEADERBOARD_FAILED.
    EXPECT_EQ(board->state, LEADERBOARD_FAILED);
    steam->findLeaderboards();
    steam->update();
    steam->update();
    EXPECT_EQ(board->handle, 0u) << "answered before its polls were done";
    EXPECT_EQ(settle(), 5);

    EXPECT_NE(board->handle, 0u);
    EXPECT_TRUE(board->initialized);
    EXPECT_EQ(board->userScore, 61200);
    EXPECT_EQ(board->userRank, 2);
    EXPECT_EQ(board->bestScore, 50000);
    ASSERT_EQ(store->downloads.size(), 2u);
    EXPECT_EQ(store->downloads[0].request, LeaderboardRequestAroundUser);
    // A range of 1 to 1 around the user fetches only the player's own row.
    EXPECT_EQ(store->downloads[0].rangeStart, 1);
    EXPECT_EQ(store->downloads[0].rangeEnd, 1);
    EXPECT_EQ(store->downloads[1].request, LeaderboardRequestGlobal);
    EXPECT_TRUE(board->isIdle());
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(LeaderboardTest, UploadClearsTheRankThenRefreshesScores)
{
    Leaderboard* board = foundBoard("Easy", true);
    // The rank is cleared at once and the board stays busy until the store answers. 40000 beats
    // the rival's 50000, so the refresh reads rank 1 and best 40000.
    board->upload(40000);
    EXPECT_EQ(board->userRank, 0);
    EXPECT_FALSE(board->isIdle());
    ASSERT_EQ(store->uploads.size(), 1u);
    EXPECT_EQ(store->uploads[0].method, LeaderboardUploadKeepBest);

    settle();
    EXPECT_EQ(board->userRank, 1);
    EXPECT_EQ(board->userScore, 40000);
    EXPECT_EQ(board->bestScore, 40000);
    EXPECT_TRUE(board->isIdle());
}

TEST_F(LeaderboardTest, DownloadKeepsNineRowsAndMarksThePlayer)
{
    Store::Board* snake = store->boardByName("Snake");
    for (int i = 0; i < 12; ++i) {
        // The twelve friends score 200, 190, ... 90. The player's 145 falls between 150 (i = 5)
        // and 140 (i = 6), so six rows rank above him and he lands at index 6 of the nine kept.
        snake->rows.push_back({rival + i, 200 - 10 * i});
        store->friendIds.insert(rival + i);
    }
    snake->rows.push_back({store->playerId, 145});
    Leaderboard* board = foundBoard("Snake", false);

    board->download(LEADERBOARD_FRIENDS);
    EXPECT_EQ(board->state, LEADERBOARD_LOADING);
    settle();
    EXPECT_EQ(board->state, LEADERBOARD_READY);
    ASSERT_EQ(board->entries.size(), 9u);
    EXPECT_EQ(board->entries[0].caption.toAnsiString(), "1. Rival");
    EXPECT_EQ(board->entries[0].scoreText.toAnsiString(), "200");
    int marked = 0;
    for (const LeaderboardEntry& row : board->entries) {
        marked += row.isCurrentUser ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(board->entries[6].isCurrentUser);
    EXPECT_EQ(board->entries[6].personaName, "Me");
    // The rows are followed by the user score and the best score again.
    EXPECT_EQ(store->downloads.back().request, LeaderboardRequestGlobal);
    EXPECT_EQ(board->userScore, 145);
}

TEST_F(LeaderboardTest, EachClassAsksForItsRowsAndTimesShowAsTimes)
{
    Leaderboard* board = foundBoard("Easy", true);
    // Nearest and friends ask for rows -4 to 5 around the user, best asks for global ranks 1 to 9.
    const struct {
        int rowClass;
        LeaderboardDataRequest request;
        int start;
        int end;
    } cases[] = {
        {LEADERBOARD_NEAREST, LeaderboardRequestAroundUser, -4, 5},
        {LEADERBOARD_FRIENDS, LeaderboardRequestFriends,    -4, 5},
        {LEADERBOARD_BEST,    LeaderboardRequestGlobal,     1,  9},
    };
    for (const auto& c : cases) {
        board->download(c.rowClass);
        const Store::DownloadRequest request = store->downloads.back();
        EXPECT_EQ(request.request, c.request) << c.rowClass;
        EXPECT_EQ(request.rangeStart, c.start) << c.rowClass;
        EXPECT_EQ(request.rangeEnd, c.end) << c.rowClass;
        settle();
    }
    // "Easy" has only three rows, so the last answer yields three entries. 61200 as a time reads
    // 61 s 200 ms, shown as 01:01.200.
    ASSERT_EQ(board->entries.size(), 3u);
    EXPECT_EQ(board->entries[1].caption.toAnsiString(), "2. Me");
    EXPECT_EQ(board->entries[1].scoreText.toAnsiString(), "01:01.200");
    EXPECT_EQ(board->entries[1].rank, 2u);
}

TEST_F(LeaderboardTest, EmptyAnswersKeepWhatWasKnown)
{
    // The preset values show that the empty answers from the rowless "Snake" board leave them
    // untouched.
    Leaderboard* board = addBoard("Snake", false);
    board->userScore = 7;
    board->userRank = 3;
    board->bestScore = 9;
    board->find();
    settle();
    EXPECT_TRUE(board->initialized) << "an empty best-score answer still initialises";
    EXPECT_EQ(board->userScore, 7);
    EXPECT_EQ(board->userRank, 3);
    EXPECT_EQ(board->bestScore, 9);

    board->download(LEADERBOARD_BEST);
    settle();
    EXPECT_EQ(board->state, LEADERBOARD_NODATA);
    EXPECT_TRUE(board->entries.empty());
}

TEST_F(LeaderboardTest, ABoardNeverFoundStaysUninitialised)
{
    // "Hexagon" is not in the store, so its find fails and the board keeps handle 0.
    Leaderboard* board = foundBoard("Hexagon", false);
    EXPECT_TRUE(logged("WARN", "Failed finding leaderboard \"Hexagon\""));
    EXPECT_EQ(board->handle, 0u);
    EXPECT_FALSE(board->initialized);

    // Upload by name to an uninitialised board, and to a name never registered, sends nothing and
    // only logs at debug level.
    steam->uploadScore("Hexagon", 40);
    steam->uploadScore("Tetris", 40);
    board->download(LEADERBOARD_BEST);
    board->refreshUserScore();
    settle();
    EXPECT_TRUE(logged("DBG", "Leaderboard \"Hexagon\" is not initialized"));
    EXPECT_TRUE(logged("DBG", "Could not find leaderboard \"Tetris\""));
    EXPECT_TRUE(store->uploads.empty());
    EXPECT_TRUE(store->downloads.empty());
    EXPECT_EQ(board->state, LEADERBOARD_FAILED);
    EXPECT_EQ(store->findRequests.size(), 1u) << "nothing retries the find";
}

TEST_F(LeaderboardTest, FailedAnswersEndTheirChain)
{
    // The expected download counts follow the chain: 0 when the find fails, 2 after a good find
    // (user score, then best score). One more comes for a failed row or user-score download, with
    // nothing chained after it. A failed upload adds none, since its refresh never starts.
    enum Step { FindIt, DownloadRows, RefreshUser, UploadScore };
    const struct {
        Step step;
        Store::CallKind kind;
        Store::Outcome outcome;
        const char* warning;
        size_t downloadsAfter;
    } cases[] = {
        {FindIt,       Store::Find,     Store::FailedAnswer, "Failed finding leaderboard \"Easy\"",     0},
        {FindIt,       Store::Find,     Store::IoFailure,    nullptr,                                   0},
        {DownloadRows, Store::Download, Store::FailedAnswer, "Failed getting leaderboard for \"Easy\"", 3},
        {DownloadRows, Store::Download, Store::IoFailure,    nullptr,                                   3},
        {RefreshUser,  Store::Download, Store::FailedAnswer, "Failed getting highscore for \"Easy\"",   3},
        {UploadScore,  Store::Upload,   Store::Refused,      "Failed uploading highscore for \"Easy\"", 2},
        {UploadScore,  Store::Upload,   Store::FailedAnswer, "Failed uploading highscore for \"Easy\"", 2},
    };
    for (const auto& c : cases) {
        // The store, the Steam service and the log are rebuilt for each case, so the counts
        // checked below belong to that case alone.
        services.stopFrom(test::SERVICE_STEAM);
        delete store;
        store = new Store();
        store->addBoard("Easy", true).rows = {
            {store->playerId, 1000}
        };
        services.start(test::only({test::SERVICE_STEAM}));
        services.rebuild(test::SERVICE_LOG);
        Leaderboard* board = addBoard("Easy", true);
        if (c.step == FindIt) {
            // For the find case the failure must be queued before find(). For the others it is
            // queued after the find has settled, so that it hits the step under test.
            store->failNext(c.kind, c.outcome);
        }
        board->find();
        settle();
        if (c.step != FindIt) {
            store->failNext(c.kind, c.outcome);
        }
        if (c.step == DownloadRows) {
            board->download(LEADERBOARD_BEST);
        } else if (c.step == RefreshUser) {
            board->refreshUserScore();
        } else if (c.step == UploadScore) {
            board->upload(900);
        }
        settle();
        // The label joins the enum values as numbers to name the failing case.
        const std::string label = std::to_string(c.step) + "/" + std::to_string(c.outcome);
        if (c.warning != nullptr) {
            EXPECT_EQ(countLines("WARN", c.warning), 1) << label;
        } else {
            EXPECT_EQ(problemLines(), 0) << label;
        }
        if (c.step == DownloadRows) {
            EXPECT_EQ(board->state, LEADERBOARD_FAILED) << label;
        }
        EXPECT_EQ(store->downloads.size(), c.downloadsAfter) << label << ": the chain went on";
        // Only a failed find leaves the board uninitialised; later failures keep what the find
        // set.
        EXPECT_EQ(board->initialized, c.step != FindIt) << label;
        EXPECT_TRUE(board->isIdle()) << label;
    }
}

} // namespace
