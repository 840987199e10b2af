#pragma once

#include <cstdint>

// The store's client API, as far as the game uses it. The calls keep the
// store's names; what answers them is a StoreBackend (platform/StoreBackend.h),
// which by default is a store whose client is not running.

namespace zev {

using SteamAPICall_t = uint64_t;
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
using HSteamPipe = int32_t;

constexpr SteamAPICall_t noAPICall = 0;

// A store user; id 0 is the invalid user.
class CSteamID {
public:
    CSteamID() = default;
    explicit CSteamID(uint64_t id)
        : id(id)
    {
    }

    bool isValid() const { return id != 0; }
    uint64_t value() const { return id; }
    bool operator==(const CSteamID& other) const { return id == other.id; }
    bool operator!=(const CSteamID& other) const { return id != other.id; }

private:
    uint64_t id = 0;
};

// Which rows a download asks for.
enum LeaderboardDataRequest {
    LeaderboardRequestGlobal = 0,
    LeaderboardRequestAroundUser = 1,
    LeaderboardRequestFriends = 2,
};

// Keep best: the store keeps the better of the old and the new score.
enum LeaderboardUploadMethod {
    LeaderboardUploadReplace = 0,
    LeaderboardUploadKeepBest = 1,
};

// Interface versions the game asks for.
constexpr const char* steamUserVersion = "SteamUser021";
constexpr const char* steamClientVersion = "SteamClient020";
constexpr const char* steamUtilsVersion = "SteamUtils010";
constexpr const char* steamUserStatsVersion = "STEAMUSERSTATS_INTERFACE_VERSION012";
constexpr const char* steamFriendsVersion = "SteamFriends017";
constexpr const char* steamAppsVersion = "STEAMAPPS_INTERFACE_VERSION008";

// Result records of the asynchronous calls; the store fills them byte for
// byte, so their sizes are fixed.
#pragma pack(push, 4)
struct LeaderboardFindResult_t {
    static constexpr int callbackId = 1104;
    SteamLeaderboard_t board;
    uint8_t found;
};

struct LeaderboardScoresDownloaded_t {
    static constexpr int callbackId = 1105;
    SteamLeaderboard_t board;
    SteamLeaderboardEntries_t entries;
    int32_t entryCount;
};

struct LeaderboardScoreUploaded_t {
    static constexpr int callbackId = 1106;
    uint8_t success;
    SteamLeaderboard_t board;
    int32_t score;
    uint8_t scoreChanged;
    int32_t globalRankNew;
    int32_t globalRankPrevious;
};
#pragma pack(pop)

static_assert(sizeof(LeaderboardFindResult_t) == 12, "find result size");
static_assert(sizeof(LeaderboardScoresDownloaded_t) == 20, "download result size");
static_assert(sizeof(LeaderboardScoreUploaded_t) == 28, "upload result size");

// One downloaded row.
struct LeaderboardEntry_t {
    CSteamID user;
    int32_t globalRank = 0;
    int32_t score = 0;
    int32_t detailCount = 0;
};

class ISteamUtils {
public:
    virtual ~ISteamUtils() = default;
    // True once the call's result is there; failed tells of an I/O failure.
    virtual bool IsAPICallCompleted(SteamAPICall_t call, bool* failed) = 0;
    virtual bool GetAPICallResult(SteamAPICall_t call, void* result, int size, int callbackId, bool* failed) = 0;
};

class ISteamClient {
public:
    virtual ~ISteamClient() = default;
    virtual HSteamPipe CreateSteamPipe() = 0;
    virtual ISteamUtils* GetISteamUtils(HSteamPipe pipe, const char* version) = 0;
};

class ISteamUser {
public:
    virtual ~ISteamUser() = default;
    virtual CSteamID GetSteamID() = 0;
};

class ISteamUserStats {
public:
    virtual ~ISteamUserStats() = default;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool StoreStats() = 0;
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    virtual SteamAPICall_t FindLeaderboard(const char* name) = 0;
    virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, LeaderboardDataRequest request,
                                                      int rangeStart, int rangeEnd) = 0;
    virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                               int32_t* details, int detailsMax) = 0;
    virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, LeaderboardUploadMethod method,
                                                  int32_t score, const int32_t* details, int detailCount) = 0;
};

class ISteamFriends {
public:
    virtual ~ISteamFriends() = default;
    virtual const char* GetFriendPersonaName(CSteamID user) = 0;
};

class ISteamApps {
public:
    virtual ~ISteamApps() = default;
    virtual const char* GetCurrentGameLanguage() = 0;
};

bool SteamAPI_IsSteamRunning();
bool SteamAPI_Init();
void SteamAPI_Shutdown();

// Accessors; each gives null when the store offers no such interface.
ISteamClient* SteamClient();
ISteamUser* SteamUser();
ISteamUserStats* SteamUserStats();
ISteamFriends* SteamFriends();
ISteamApps* SteamApps();

} // namespace zev
