/*
 * Declares one object that is at once the backend and all six store interfaces, so every getter
 * can hand back `this`. Its public fields fall into two groups: the script a test sets before the
 * game runs, and a log of what the game asked for. Privately it keeps pending calls by id,
 * downloaded rows by entries handle, and the queued outcomes for each call kind.
 */
#pragma once

#include "platform/StoreBackend.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zev::test {

// An in-process store for tests: a running client (unless told otherwise),
// achievements, boards with rows and persona names, and asynchronous calls
// that complete after `latency` polls. Installs itself as the store backend
// for its lifetime.
class ScriptedStore : public StoreBackend,
                      public ISteamClient,
                      public ISteamUser,
                      public ISteamUtils,
                      public ISteamUserStats,
                      public ISteamFriends,
                      public ISteamApps {
public:
    // How the next call of a kind ends.
    // Refused: an upload answered as not successful.
    enum Outcome { Answer, FailedAnswer, IoFailure, Refused };
    // Selects which queue of scripted outcomes a started call draws from.
    enum CallKind { Find, Download, Upload };

    // One player's score. The store re-sorts a board's rows on every download and upload.
    struct Row {
        uint64_t user;
        int score;
    };

    // lowerIsBetter decides both the sort direction and which uploaded score counts as better.
    struct Board {
        std::string name;
        bool lowerIsBetter = false;
        std::vector<Row> rows;
    };

    // One entry per download request, in call order, kept even for unknown handles.
    struct DownloadRequest {
        SteamLeaderboard_t board;
        LeaderboardDataRequest request;
        int rangeStart;
        int rangeEnd;
    };

    // One entry per upload request, in call order, holding the score exactly as sent.
    struct UploadRequest {
        SteamLeaderboard_t board;
        LeaderboardUploadMethod method;
        int score;
    };

    ScriptedStore();
    ~ScriptedStore() override;

    // Script
    Board& addBoard(const std::string& name, bool lowerIsBetter);
    // Can be called several times; the outcomes are used in the order they were queued.
    void failNext(CallKind kind, Outcome outcome);
    Board* boardByName(const std::string& name);
    // Every pending call is answered at its next poll.
    bool hasPendingCalls() const { return !calls.empty(); }

    // Returned by isSteamRunning.
    bool running = true;
    // Returned by init, which also counts the call.
    bool initResult = true;
    // The number of polls that report a call as not completed; at 0 a call completes on its first
    // poll.
    int latency = 0;
    // Returned by GetSteamID. It is also the user whose row uploads change and downloads centre
    // on.
    uint64_t playerId = 76561000000000042ull;
    std::string language = "german";
    // Names by user id for GetFriendPersonaName.
    std::map<uint64_t, std::string> personas;
    // Users whose rows a friends download returns alongside the player's own row.
    std::set<uint64_t> friendIds;
    // State read by GetAchievement and set to true by SetAchievement; tests may seed it.
    std::map<std::string, bool> achievements;

    // What the game did
    int initCalls = 0;
    int shutdownCalls = 0;
    int storeStatsCalls = 0;
    bool appIdFileAtInit = false;
    // Every name passed to SetAchievement, in order, including repeats.
    std::vector<std::string> setAchievements;
    std::vector<std::string> findRequests;
    std::vector<DownloadRequest> downloads;
    std::vector<UploadRequest> uploads;
    // Every version string asked of the getters, in order, with null logged as an empty string.
    std::vector<std::string> versionsAsked;

    // StoreBackend
    bool isSteamRunning() override { return running; }
    bool init() override;
    void shutdown() override { ++shutdownCalls; }
    ISteamClient* client(const char* version) override;
    ISteamUser* user(const char* version) override;
    ISteamUserStats* userStats(const char* version) override;
    ISteamFriends* friends(const char* version) override;
    ISteamApps* apps(const char* version) override;

    // ISteamClient
    HSteamPipe CreateSteamPipe() override { return 7; }
    ISteamUtils* GetISteamUtils(HSteamPipe pipe, const char* version) override;

    // ISteamUser
    CSteamID GetSteamID() override { return CSteamID(playerId); }

    // ISteamUtils
    bool IsAPICallCompleted(SteamAPICall_t call, bool* failed) override;
    bool GetAPICallResult(SteamAPICall_t call, void* result, int size, int callbackId, bool* failed) override;

    // ISteamUserStats
    bool SetAchievement(const char* name) override;
    bool StoreStats() override;
    bool GetAchievement(const char* name, bool* achieved) override;
    SteamAPICall_t FindLeaderboard(const char* name) override;
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, LeaderboardDataRequest request, int rangeStart,
                                              int rangeEnd) override;
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                       int32_t* details, int detailsMax) override;
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, LeaderboardUploadMethod method, int32_t score,
                                          const int32_t* details, int detailCount) override;

    // ISteamFriends
    const char* GetFriendPersonaName(CSteamID user) override;

    // ISteamApps
    const char* GetCurrentGameLanguage() override { return language.c_str(); }

private:
    // A started call: remaining polls, scripted outcome, and the raw bytes of its result record.
    struct Call {
        Outcome outcome;
        int pollsLeft;
        int callbackId;
        std::vector<unsigned char> result;
    };

    template <typename Record>
    SteamAPICall_t startCall(CallKind kind, const Record& record);
    Outcome takeOutcome(CallKind kind);
    Board* boardByHandle(SteamLeaderboard_t handle);
    void sortRows(Board& board);
    std::vector<LeaderboardEntry_t> selectRows(Board& board, LeaderboardDataRequest request, int start, int end);
    bool knows(const char* version, const char* expected);

    // Each board's index fixes its handle.
    std::vector<Board> boards;
    // A call is erased when it is fetched or fails with IoFailure.
    std::map<SteamAPICall_t, Call> calls;
    // Never erased, so entries handles stay readable until the store is destroyed.
    std::map<SteamLeaderboardEntries_t, std::vector<LeaderboardEntry_t>> downloaded;
    std::map<CallKind, std::vector<Outcome>> scriptedOutcomes;
    // Starts at 1, so no call gets id 0.
    SteamAPICall_t nextCall = 1;
    SteamLeaderboardEntries_t nextEntries = 1;
    // The backend installed before construction, restored by the destructor.
    StoreBackend* previous;
};

} // namespace zev::test
