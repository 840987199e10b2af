#pragma once

#include "core/progress/LeaderboardEntry.h"
#include "core/util/EnumEntry.h"
#include "core/util/TextSizes.h"
#include "platform/SteamApi.h"

#include <cstdint>
#include <vector>

namespace zev {

enum LeaderboardStateValue : int32_t {
    LEADERBOARD_LOADING = 0,
    LEADERBOARD_READY = 1,
    LEADERBOARD_FAILED = 2,
    LEADERBOARD_NODATA = 3,
};

enum LeaderboardClassValue {
    LEADERBOARD_NEAREST = 0,
    LEADERBOARD_FRIENDS = 1,
    LEADERBOARD_BEST = 2,
};

// Value-name tables of the two enumerations (Ready has no name).
extern const EnumEntry LeaderboardState[];
extern const EnumEntry LeaderboardClass[];

// Mirrors one store leaderboard. Every request is asynchronous and polled by
// update(); each answer starts the next request of its chain, so the player's
// score and the best score are read again after a find, an upload or a download.
class Leaderboard {
public:
    static constexpr int maxEntries = 9;

    Leaderboard(const char* name, bool isTime);
    ~Leaderboard();

    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    void find();
    void update(ISteamUtils* utils);
    void download(int rows);
    void upload(int score);
    void refreshUserScore();
    void refreshTopScore();

    // No upload or score refresh is pending.
    bool isIdle() const;

    std::vector<LeaderboardEntry> entries;
    LeaderboardStateValue state;
    SteamLeaderboard_t handle;
    SteamAPICall_t findCall;
    SteamAPICall_t entriesCall;
    SteamAPICall_t uploadCall;
    SteamAPICall_t userScoreCall;
    SteamAPICall_t topScoreCall;
    int userScore;
    int bestScore;
    int userRank;
    char name[nameSize];
    bool initialized;
    bool synced;
    bool isTime;

private:
    // True when the call's answer is there and was fetched into `result`;
    // `failed` then tells whether the store reported a failure.
    bool takeResult(ISteamUtils* utils, SteamAPICall_t& call, void* result, int size, int callbackId, bool& failed,
                    bool isEntries);
    SteamAPICall_t requestRows(LeaderboardDataRequest request, int rangeStart, int rangeEnd);

    void onFound(const LeaderboardFindResult_t& result, bool failed);
    void onEntriesDownloaded(const LeaderboardScoresDownloaded_t& result, bool failed);
    void onUserScoreDownloaded(const LeaderboardScoresDownloaded_t& result, bool failed);
    void onTopScoreDownloaded(const LeaderboardScoresDownloaded_t& result, bool failed);
    void onScoreUploaded(const LeaderboardScoreUploaded_t& result, bool failed);

    // The store's first row of a one-row answer; false when it has none.
    bool firstRow(const LeaderboardScoresDownloaded_t& result, LeaderboardEntry_t& row) const;
};

} // namespace zev
