#pragma once

#include "core/util/EnumEntry.h"

#include <jansson.h>

#include <string>
#include <vector>

namespace zev {

enum AchievementIdValue {
    ACHIEVEMENT_MILITARYBASE = 0,
    ACHIEVEMENT_LAUNCHPAD,
    ACHIEVEMENT_CAVE,
    ACHIEVEMENT_LAB,
    ACHIEVEMENT_FOREST,
    ACHIEVEMENT_FACTORY,
    ACHIEVEMENT_TEMPLE,
    ACHIEVEMENT_DUCK,
    ACHIEVEMENT_ISLAND,
    ACHIEVEMENT_PLUMBER,
    ACHIEVEMENT_ROBOT,
    ACHIEVEMENT_MATTRESS,
    ACHIEVEMENT_TIMEMACHINE,
    ACHIEVEMENT_DONATION,
    ACHIEVEMENT_EASY,
    ACHIEVEMENT_NORMAL,
    ACHIEVEMENT_HARD,
    ACHIEVEMENT_COLLECTGAMES,
    ACHIEVEMENT_COLLECTFRESH,
    ACHIEVEMENT_COLLECTALL,
    ACHIEVEMENT_BRICKOUT,
    ACHIEVEMENT_HEXAGON,
    ACHIEVEMENT_RACE,
    ACHIEVEMENT_SNAKE,
    ACHIEVEMENT_SIMON,
    ACHIEVEMENT_TETRIS,
    ACHIEVEMENT_NONE,
};

constexpr int achievementCount = ACHIEVEMENT_NONE;

// Names are the store's achievement ids and the members of "Achievement".
extern const EnumEntry AchievementId[];
// Save-game flags that unlock an achievement.
extern const EnumEntry AchievementFlag[];

// What outlives a campaign: achievements, arcade high scores and best times,
// kept in the data tree's "Records", written to records.json and mirrored to
// the store when its client runs.
class Records {
public:
    static constexpr const char* fileName = "records.json";

    Records();
    ~Records();

    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    void save();
    void registerLeaderboards();
    // Reconciles with the store, once a frame, until every board is done.
    void sync();

    void unlock(int id);
    bool isUnlocked(int id) const;
    void submitScore(int arcadeId, int score);
    void submitTime(const char* name, float seconds);

    int highScore(int arcadeId) const;
    float bestTime(const char* name) const;
    float worldBestTime(const char* board) const;
    int worldBestScore(int arcadeId) const;
    int timeRank(const char* board) const;
    int scoreRank(int arcadeId) const;
    bool isBoardIdle(int arcadeId) const;

    json_t* records;
    json_t* achievements;
    json_t* highscores;
    json_t* times;
    bool synced;

private:
    bool syncTime(const char* name);
    bool syncScore(int arcadeId);
    void syncAchievement(int id);
    // Where the achievement banner is asked for.
    void announce(int id);

    // Timed campaign maps, in campaign order, as registered.
    std::vector<std::string> timedMaps;
};

// The arcade game's id name ("BrickOut" ...), null for another id.
const char* arcadeBoardName(int arcadeId);

// Store time boards hold whole milliseconds.
int toMilliseconds(float seconds);

extern Records* records;

} // namespace zev
