/*
 * Polls the asynchronous store calls of one leaderboard. find starts the work. Each update checks
 * the pending calls in a fixed order (find, entries, user score, top score, upload) and hands each
 * finished answer to its handler. The handlers chain: a found board reads the player's score, that
 * reads the best score, and a finished download or upload reads the player's score again. A call
 * field is cleared as soon as its call completes, so a handler can start a new request in the same
 * field. state follows only the entries download.
 */
#include "core/progress/Leaderboard.h"

#include "core/app/Log.h"
#include "core/util/StringHelpers.h"

#include <algorithm>

namespace zev {

const EnumEntry LeaderboardState[] = {
    {LEADERBOARD_LOADING, "Loading"},
    {LEADERBOARD_FAILED,  "Failed" },
    {LEADERBOARD_NODATA,  "NoData" },
    {LEADERBOARD_READY,   nullptr  },
};

const EnumEntry LeaderboardClass[] = {
    {LEADERBOARD_NEAREST, "Nearest"},
    {LEADERBOARD_FRIENDS, "Friends"},
    {LEADERBOARD_BEST,    "Best"   },
    {LEADERBOARD_BEST,    nullptr  },
};

namespace {

// The store's request kind and the rank range that one page download asks for.
struct RowRequest {
    LeaderboardDataRequest request;
    int rangeStart;
    int rangeEnd;
};

// By LeaderboardClass value; the nearest and friends rows span the player's
// neighbourhood, more than a page holds.
const RowRequest rowRequests[] = {
    {LeaderboardRequestAroundUser, -4, 5},
    {LeaderboardRequestFriends,    -4, 5},
    {LeaderboardRequestGlobal,     1,  9},
};

} // namespace

// handle starts at 0, so download, upload and the refreshes do nothing until find's answer brings
// a board.
Leaderboard::Leaderboard(const char* name, bool isTime)
    : state(LEADERBOARD_FAILED)
    , handle(0)
    , findCall(noAPICall)
    , entriesCall(noAPICall)
    , uploadCall(noAPICall)
    , userScoreCall(noAPICall)
    , topScoreCall(noAPICall)
    , userScore(0)
    , bestScore(0)
    , userRank(0)
    , name()
    , initialized(false)
    , synced(false)
    , isTime(isTime)
{
    copyText(this->name, sizeof(this->name), name);
}

Leaderboard::~Leaderboard()
{
    entries.clear();
}

void Leaderboard::find()
{
    ISteamUserStats* stats = SteamUserStats();
    if (stats != nullptr) {
        findCall = stats->FindLeaderboard(name);
    }
}

// At most one answer per call field is taken in each update. The same `failed` flag is shared, and
// takeResult sets it again for every answer it takes.
void Leaderboard::update(ISteamUtils* utils)
{
    if (utils == nullptr) {
        return;
    }
    bool failed = false;
    LeaderboardFindResult_t found{};
    // Only the entries call passes isEntries, so only a page download changes state here.
    if (takeResult(utils, findCall, &found, sizeof(found), LeaderboardFindResult_t::callbackId, failed, false)) {
        onFound(found, failed);
    }
    LeaderboardScoresDownloaded_t rows{};
    if (takeResult(utils, entriesCall, &rows, sizeof(rows), LeaderboardScoresDownloaded_t::callbackId, failed, true)) {
        onEntriesDownloaded(rows, failed);
    }
    LeaderboardScoresDownloaded_t user{};
    if (takeResult(utils, userScoreCall, &user, sizeof(user), LeaderboardScoresDownloaded_t::callbackId, failed,
                   false)) {
        onUserScoreDownloaded(user, failed);
    }
    LeaderboardScoresDownloaded_t top{};
    if (takeResult(utils, topScoreCall, &top, sizeof(top), LeaderboardScoresDownloaded_t::callbackId, failed, false)) {
        onTopScoreDownloaded(top, failed);
    }
    LeaderboardScoreUploaded_t uploaded{};
    if (takeResult(utils, uploadCall, &uploaded, sizeof(uploaded), LeaderboardScoreUploaded_t::callbackId, failed,
                   false)) {
        onScoreUploaded(uploaded, failed);
    }
}

// Returns false while nothing is pending or the call is still running. It also returns false when
// the call completed with an I/O failure; the field is still cleared in that case, so no handler
// runs and that chain stops.
bool Leaderboard::takeResult(ISteamUtils* utils, SteamAPICall_t& call, void* result, int size, int callbackId,
                             bool& failed, bool isEntries)
{
    bool ioFailed = false;
    if (call == noAPICall || !utils->IsAPICallCompleted(call, &ioFailed)) {
        return false;
    }
    // The entries call is marked Failed before anything else, so an I/O failure leaves the page at
    // Failed rather than Loading. A handled answer then sets its own state.
    if (isEntries) {
        state = LEADERBOARD_FAILED;
    }
    // Cleared before the handler, which may start the next request.
    const SteamAPICall_t done = call;
    call = noAPICall;
    if (ioFailed) {
        return false;
    }
    failed = false;
    const bool fetched = utils->GetAPICallResult(done, result, size, callbackId, &failed);
    // An answer that could not be fetched counts as a failure too.
    failed = failed || !fetched;
    return true;
}

void Leaderboard::download(int rows)
{
    if (handle == 0) {
        return;
    }
    // A rows value outside LeaderboardClass falls back to the best rows. Nearest asks for ranks
    // -4..5 around the player, and best asks for global ranks 1..9.
    const RowRequest& request = rowRequests[enumHasValue(rows, LeaderboardClass) ? rows : LEADERBOARD_BEST];
    state = LEADERBOARD_LOADING;
    // Old rows go at once, so the page shows Loading without stale entries.
    entries.clear();
    entriesCall = requestRows(request.request, request.rangeStart, request.rangeEnd);
}

void Leaderboard::refreshUserScore()
{
    if (handle != 0) {
        // A one-row request; its answer is read by firstRow.
        userScoreCall = requestRows(LeaderboardRequestAroundUser, 1, 1);
    }
}

void Leaderboard::refreshTopScore()
{
    if (handle != 0) {
        topScoreCall = requestRows(LeaderboardRequestGlobal, 1, 1);
    }
}

void Leaderboard::upload(int score)
{
    if (handle == 0) {
        return;
    }
    ISteamUserStats* stats = SteamUserStats();
    if (stats == nullptr) {
        return;
    }
    // The rank is zeroed until the upload's answer brings the new one. KeepBest makes the store
    // keep the better of the old and new scores.
    userRank = 0;
    uploadCall = stats->UploadLeaderboardScore(handle, LeaderboardUploadKeepBest, score, nullptr, 0);
}

// findCall and entriesCall are not counted.
bool Leaderboard::isIdle() const
{
    return uploadCall == noAPICall && userScoreCall == noAPICall && topScoreCall == noAPICall;
}

// When there is no stats interface, noAPICall keeps the field idle, and takeResult skips it.
SteamAPICall_t Leaderboard::requestRows(LeaderboardDataRequest request, int rangeStart, int rangeEnd)
{
    ISteamUserStats* stats = SteamUserStats();
    if (stats == nullptr) {
        return noAPICall;
    }
    return stats->DownloadLeaderboardEntries(handle, request, rangeStart, rangeEnd);
}

void Leaderboard::onFound(const LeaderboardFindResult_t& result, bool failed)
{
    // A board that is not found keeps handle 0, so every later request on it is skipped.
    if (failed || result.found == 0) {
        logger->write(LOG_WARN, "Failed finding leaderboard \"%s\"", name);
        return;
    }
    handle = result.board;
    refreshUserScore();
}

void Leaderboard::onEntriesDownloaded(const LeaderboardScoresDownloaded_t& result, bool failed)
{
    if (failed) {
        state = LEADERBOARD_FAILED;
        logger->write(LOG_WARN, "Failed getting leaderboard for \"%s\"", name);
        return;
    }
    ISteamUserStats* stats = SteamUserStats();
    // At most maxEntries (9) rows are kept, although the nearest and friends ranges span 10 ranks
    // (-4..5).
    const int count = std::min<int>(result.entryCount, maxEntries);
    // With no stats interface, no rows are read and the state becomes NoData.
    for (int row = 0; stats != nullptr && row < count; ++row) {
        LeaderboardEntry_t entry;
        if (stats->GetDownloadedLeaderboardEntry(result.entries, row, &entry, nullptr, 0)) {
            entries.emplace_back(static_cast<uint64_t>(entry.globalRank), entry.score, isTime, entry.user);
        }
    }
    state = entries.empty() ? LEADERBOARD_NODATA : LEADERBOARD_READY;
    refreshUserScore();
}

void Leaderboard::onUserScoreDownloaded(const LeaderboardScoresDownloaded_t& result, bool failed)
{
    if (failed) {
        logger->write(LOG_WARN, "Failed getting highscore for \"%s\"", name);
        return;
    }
    LeaderboardEntry_t row;
    // An answer without rows (the player has no score) leaves userScore and userRank as they were.
    if (firstRow(result, row)) {
        userScore = row.score;
        userRank = row.globalRank;
    }
    refreshTopScore();
}

void Leaderboard::onTopScoreDownloaded(const LeaderboardScoresDownloaded_t& result, bool failed)
{
    if (failed) {
        logger->write(LOG_WARN, "Failed getting bestscore for \"%s\"", name);
        return;
    }
    // Set only by a successful top-score answer, even when the board has no rows.
    initialized = true;
    LeaderboardEntry_t row;
    if (firstRow(result, row)) {
        bestScore = row.score;
    }
}

void Leaderboard::onScoreUploaded(const LeaderboardScoreUploaded_t& result, bool failed)
{
    if (failed || result.success == 0) {
        logger->write(LOG_WARN, "Failed uploading highscore for \"%s\"", name);
        return;
    }
    // The upload's answer brings the new global rank; the chain then reads the player's score and
    // the best score again.
    userRank = result.globalRankNew;
    refreshUserScore();
}

// Only row 0 is read, whatever entryCount says.
bool Leaderboard::firstRow(const LeaderboardScoresDownloaded_t& result, LeaderboardEntry_t& row) const
{
    ISteamUserStats* stats = SteamUserStats();
    return result.entryCount > 0 && stats != nullptr &&
        stats->GetDownloadedLeaderboardEntry(result.entries, 0, &row, nullptr, 0);
}

} // namespace zev
