/*
 * Serves the store interfaces from scripted state held in memory. Construction installs the object
 * as the global storeBackend and destruction puts the previous backend back. The interface getters
 * return this object only when asked for the exact version string each expects. FindLeaderboard,
 * DownloadLeaderboardEntries and UploadLeaderboardScore log the request and build a result record
 * against the boards. startCall then queues that record as a pending call, with an outcome taken
 * from the queue for its kind. The caller polls IsAPICallCompleted until the call's polls run out,
 * then fetches the bytes once with GetAPICallResult.
 */
#include "support/ScriptedStore.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cstring>

namespace zev::test {

namespace {

// Board handles are this base plus the board's index in `boards`: the first added board is 5000
// and the third is 5002. boardByHandle inverts the mapping.
constexpr SteamLeaderboard_t firstBoardHandle = 5000;

} // namespace

ScriptedStore::ScriptedStore()
    : previous(storeBackend)
{
    // With two stores alive at once, destroy them in reverse order; otherwise the older one
    // restores a backend that was already destroyed.
    storeBackend = this;
}

ScriptedStore::~ScriptedStore()
{
    storeBackend = previous;
}

// The returned reference points into a vector, so adding another board may invalidate it. Fill in
// rows before the next addBoard; the order of calls also fixes each board's handle.
ScriptedStore::Board& ScriptedStore::addBoard(const std::string& name, bool lowerIsBetter)
{
    Board board;
    board.name = name;
    board.lowerIsBetter = lowerIsBetter;
    boards.push_back(board);
    return boards.back();
}

void ScriptedStore::failNext(CallKind kind, Outcome outcome)
{
    // Outcomes queue per kind and are used first in, first out, one for each call of that kind. A
    // kind with an empty queue answers normally.
    scriptedOutcomes[kind].push_back(outcome);
}

// Returns the first board with this name, or null. The pointer is invalidated like addBoard's
// reference.
ScriptedStore::Board* ScriptedStore::boardByName(const std::string& name)
{
    for (Board& board : boards) {
        if (board.name == name) {
            return &board;
        }
    }
    return nullptr;
}

bool ScriptedStore::init()
{
    ++initCalls;
    // Notes whether reading steam_appid.txt gave any content at the moment init ran, so a test can
    // check the file was written before init.
    appIdFileAtInit = !readFile("steam_appid.txt").empty();
    return initResult;
}

// Logs every version asked, with null logged as an empty string. Only an exact string match
// succeeds, and a null version never matches.
bool ScriptedStore::knows(const char* version, const char* expected)
{
    versionsAsked.push_back(version != nullptr ? version : "");
    return version != nullptr && std::strcmp(version, expected) == 0;
}

ISteamClient* ScriptedStore::client(const char* version)
{
    return knows(version, steamClientVersion) ? this : nullptr;
}

ISteamUser* ScriptedStore::user(const char* version)
{
    return knows(version, steamUserVersion) ? this : nullptr;
}

ISteamUserStats* ScriptedStore::userStats(const char* version)
{
    return knows(version, steamUserStatsVersion) ? this : nullptr;
}

ISteamFriends* ScriptedStore::friends(const char* version)
{
    return knows(version, steamFriendsVersion) ? this : nullptr;
}

ISteamApps* ScriptedStore::apps(const char* version)
{
    return knows(version, steamAppsVersion) ? this : nullptr;
}

ISteamUtils* ScriptedStore::GetISteamUtils(HSteamPipe, const char* version)
{
    return knows(version, steamUtilsVersion) ? this : nullptr;
}

// An id that was never started, or was already fetched or erased, reports failed and not
// completed. With latency 2, the first two polls return false and the third returns true. An
// IoFailure completes with failed set and is erased, so fetching it afterwards fails as well.
bool ScriptedStore::IsAPICallCompleted(SteamAPICall_t call, bool* failed)
{
    auto found = calls.find(call);
    if (found == calls.end()) {
        *failed = true;
        return false;
    }
    if (found->second.pollsLeft > 0) {
        --found->second.pollsLeft;
        return false;
    }
    *failed = found->second.outcome == IoFailure;
    if (*failed) {
        calls.erase(found);
    }
    return true;
}

// Bytes are handed out only when the callback id and the size both match the stored record. The
// call is erased after a FailedAnswer too, so any call can be fetched at most once. A FailedAnswer
// still copies the bytes but returns false with failed set.
bool ScriptedStore::GetAPICallResult(SteamAPICall_t call, void* result, int size, int callbackId, bool* failed)
{
    auto found = calls.find(call);
    if (found == calls.end() || found->second.callbackId != callbackId ||
        static_cast<size_t>(size) != found->second.result.size()) {
        *failed = true;
        return false;
    }
    std::memcpy(result, found->second.result.data(), found->second.result.size());
    *failed = found->second.outcome == FailedAnswer;
    calls.erase(found);
    return !*failed;
}

// Copies the record's bytes into the call and tags them with Record::callbackId for the check in
// GetAPICallResult. It takes one scripted outcome and gives ids 1, 2, 3 in the order calls start.
template <typename Record>
SteamAPICall_t ScriptedStore::startCall(CallKind kind, const Record& record)
{
    Call call;
    call.outcome = takeOutcome(kind);
    call.pollsLeft = latency;
    call.callbackId = Record::callbackId;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    call.result.assign(bytes, bytes + sizeof(Record));
    const SteamAPICall_t id = nextCall++;
    calls[id] = call;
    return id;
}

ScriptedStore::Outcome ScriptedStore::takeOutcome(CallKind kind)
{
    std::vector<Outcome>& queue = scriptedOutcomes[kind];
    if (queue.empty()) {
        return Answer;
    }
    const Outcome outcome = queue.front();
    queue.erase(queue.begin());
    return outcome;
}

// No seeding is needed: any name becomes achieved. Each call is logged, repeats included.
bool ScriptedStore::SetAchievement(const char* name)
{
    setAchievements.push_back(name);
    achievements[name] = true;
    return true;
}

bool ScriptedStore::StoreStats()
{
    ++storeStatsCalls;
    return true;
}

// Names that were never set and never seeded return false and leave `achieved` untouched.
bool ScriptedStore::GetAchievement(const char* name, bool* achieved)
{
    auto found = achievements.find(name);
    if (found == achievements.end()) {
        return false;
    }
    *achieved = found->second;
    return true;
}

// Every request is logged. With no matching board, found and board stay zero from the
// value-initialisation, but a call still starts. If several boards share a name, the last one
// wins.
SteamAPICall_t ScriptedStore::FindLeaderboard(const char* name)
{
    findRequests.push_back(name);
    LeaderboardFindResult_t result{};
    for (size_t i = 0; i < boards.size(); ++i) {
        if (boards[i].name == name) {
            result.board = firstBoardHandle + i;
            result.found = 1;
        }
    }
    return startCall(Find, result);
}

ScriptedStore::Board* ScriptedStore::boardByHandle(SteamLeaderboard_t handle)
{
    // With two boards, 5001 maps to index 1 and 5002 gives null.
    if (handle < firstBoardHandle || handle - firstBoardHandle >= boards.size()) {
        return nullptr;
    }
    return &boards[handle - firstBoardHandle];
}

void ScriptedStore::sortRows(Board& board)
{
    // Sorts the stored rows in place, so the new order persists. stable_sort keeps earlier rows
    // ahead of later rows with equal scores, so ties rank in the order the rows were added.
    std::stable_sort(board.rows.begin(), board.rows.end(), [&board](const Row& a, const Row& b) {
        return board.lowerIsBetter ? a.score < b.score : a.score > b.score;
    });
}

std::vector<LeaderboardEntry_t> ScriptedStore::selectRows(Board& board, LeaderboardDataRequest request, int start,
                                                          int end)
{
    sortRows(board);
    const int count = static_cast<int>(board.rows.size());
    // playerRank is 1-based and stays 0 when the player has no row.
    int playerRank = 0;
    for (int i = 0; i < count; ++i) {
        if (board.rows[i].user == playerId) {
            playerRank = i + 1;
        }
    }
    // Around the user the range counts from the player's row: a range of
    // offsets (-4 to 5) spans the rows above and below it, while a range
    // starting at 1 starts at the player's own row.
    const int shift = start > 0 ? 1 : 0;
    std::vector<LeaderboardEntry_t> rows;
    for (int i = 0; i < count; ++i) {
        const int rank = i + 1;
        bool wanted = false;
        if (request == LeaderboardRequestGlobal) {
            wanted = rank >= start && rank <= end;
        } else if (request == LeaderboardRequestAroundUser) {
            // With the player at rank 6, a range of -4 to 5 gives ranks 2 to 11, and a range of 1
            // to 3 gives ranks 6 to 8. A player without a row gets no rows at all.
            wanted = playerRank != 0 && rank >= playerRank + start - shift && rank <= playerRank + end - shift;
        } else {
            // Any other request picks the player's row and the rows of friendIds. Each keeps its
            // global rank.
            wanted = board.rows[i].user == playerId || friendIds.count(board.rows[i].user) != 0;
        }
        if (wanted) {
            LeaderboardEntry_t entry;
            entry.user = CSteamID(board.rows[i].user);
            entry.globalRank = rank;
            entry.score = board.rows[i].score;
            rows.push_back(entry);
        }
    }
    return rows;
}

SteamAPICall_t ScriptedStore::DownloadLeaderboardEntries(SteamLeaderboard_t handle, LeaderboardDataRequest request,
                                                         int rangeStart, int rangeEnd)
{
    downloads.push_back({handle, request, rangeStart, rangeEnd});
    LeaderboardScoresDownloaded_t result{};
    result.board = handle;
    Board* board = boardByHandle(handle);
    if (board != nullptr) {
        // Each known board gets a fresh entries handle counting from 1, and its rows are kept for
        // the store's lifetime. An unknown handle leaves entries and entryCount at 0, yet a call
        // still starts.
        result.entries = nextEntries++;
        downloaded[result.entries] = selectRows(*board, request, rangeStart, rangeEnd);
        result.entryCount = static_cast<int32_t>(downloaded[result.entries].size());
    }
    return startCall(Download, result);
}

bool ScriptedStore::GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index,
                                                  LeaderboardEntry_t* entry, int32_t*, int)
{
    auto found = downloaded.find(entries);
    // The details arguments are ignored. An unknown entries handle or an index outside the stored
    // rows returns false.
    if (found == downloaded.end() || index < 0 || static_cast<size_t>(index) >= found->second.size()) {
        return false;
    }
    *entry = found->second[index];
    return true;
}

SteamAPICall_t ScriptedStore::UploadLeaderboardScore(SteamLeaderboard_t handle, LeaderboardUploadMethod method,
                                                     int32_t score, const int32_t*, int)
{
    uploads.push_back({handle, method, score});
    LeaderboardScoreUploaded_t result{};
    result.board = handle;
    result.score = score;
    Board* board = boardByHandle(handle);
    CallKind kind = Upload;
    if (board != nullptr) {
        result.success = 1;
        auto own = std::find_if(board->rows.begin(), board->rows.end(),
                                [this](const Row& row) { return row.user == playerId; });
        // When the player has no row yet, the upload adds one and counts as better. KeepBest keeps
        // the old score unless the new one is better; any other method overwrites it. With higher
        // better and an own score of 100, uploading 90 with KeepBest stays at 100, and with
        // another method drops to 90; both give scoreChanged 0.
        const bool better =
            own == board->rows.end() || (board->lowerIsBetter ? score < own->score : score > own->score);
        if (own == board->rows.end()) {
            board->rows.push_back({playerId, score});
        } else if (better || method != LeaderboardUploadKeepBest) {
            own->score = score;
        }
        result.scoreChanged = better ? 1 : 0;
        sortRows(*board);
        for (size_t i = 0; i < board->rows.size(); ++i) {
            if (board->rows[i].user == playerId) {
                // globalRankNew is the player's 1-based position after the re-sort.
                result.globalRankNew = static_cast<int32_t>(i + 1);
            }
        }
    }
    // The board has already changed at this point, so an upload that ends in IoFailure or
    // FailedAnswer still leaves its score on the board.
    SteamAPICall_t call = startCall(kind, result);
    if (calls[call].outcome == Refused) {
        // A refused upload answers, but without success.
        calls[call].result[0] = 0;
        calls[call].outcome = Answer;
    }
    return call;
}

const char* ScriptedStore::GetFriendPersonaName(CSteamID user)
{
    auto found = personas.find(user.value());
    // An unknown user gives an empty string. A known name's pointer stays valid only while its map
    // entry is unchanged.
    return found != personas.end() ? found->second.c_str() : "";
}

} // namespace zev::test
