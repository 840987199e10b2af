/*
 * Keeps the records that outlive a campaign in three objects under the data tree's "Records"
 * (achievements, arcade high scores, best times) and writes them to records.json through the
 * checksum writer. Unlocks and new bests change the local tree, go to the store and are saved at
 * once. registerLeaderboards creates the store boards and the list of timed maps that sync walks.
 * sync runs each frame: every board keeps the better of the local and store value, and the save
 * happens once every board has been reconciled.
 */
#include "core/progress/Records.h"

#include "core/app/Log.h"
#include "core/app/PopupBase.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/progress/ArcadeIds.h"
#include "core/progress/Checksum.h"
#include "core/progress/Leaderboard.h"
#include "core/progress/Steam.h"
#include "core/util/JsonTree.h"

#include <algorithm>

namespace zev {

Records* records = nullptr;

// Entries follow the enum's order, and the null-named ACHIEVEMENT_NONE entry ends the table.
// submitTime looks board names up here, so a timed board whose name matches an entry unlocks that
// achievement.
const EnumEntry AchievementId[] = {
    {ACHIEVEMENT_MILITARYBASE, "MilitaryBase"},
    {ACHIEVEMENT_LAUNCHPAD,    "LaunchPad"   },
    {ACHIEVEMENT_CAVE,         "Cave"        },
    {ACHIEVEMENT_LAB,          "Lab"         },
    {ACHIEVEMENT_FOREST,       "Forest"      },
    {ACHIEVEMENT_FACTORY,      "Factory"     },
    {ACHIEVEMENT_TEMPLE,       "Temple"      },
    {ACHIEVEMENT_DUCK,         "Duck"        },
    {ACHIEVEMENT_ISLAND,       "Island"      },
    {ACHIEVEMENT_PLUMBER,      "Plumber"     },
    {ACHIEVEMENT_ROBOT,        "Robot"       },
    {ACHIEVEMENT_MATTRESS,     "Mattress"    },
    {ACHIEVEMENT_TIMEMACHINE,  "TimeMachine" },
    {ACHIEVEMENT_DONATION,     "Donation"    },
    {ACHIEVEMENT_EASY,         "Easy"        },
    {ACHIEVEMENT_NORMAL,       "Normal"      },
    {ACHIEVEMENT_HARD,         "Hard"        },
    {ACHIEVEMENT_COLLECTGAMES, "CollectGames"},
    {ACHIEVEMENT_COLLECTFRESH, "CollectFresh"},
    {ACHIEVEMENT_COLLECTALL,   "CollectAll"  },
    {ACHIEVEMENT_BRICKOUT,     "BrickOut"    },
    {ACHIEVEMENT_HEXAGON,      "Hexagon"     },
    {ACHIEVEMENT_RACE,         "Race"        },
    {ACHIEVEMENT_SNAKE,        "Snake"       },
    {ACHIEVEMENT_SIMON,        "Simon"       },
    {ACHIEVEMENT_TETRIS,       "Tetris"      },
    {ACHIEVEMENT_NONE,         nullptr       },
};

const EnumEntry AchievementFlag[] = {
    {ACHIEVEMENT_MATTRESS,    "PlacedMattress"     },
    {ACHIEVEMENT_TIMEMACHINE, "PlacedFluxCapacitor"},
    {ACHIEVEMENT_DONATION,    "MoneyDonated"       },
    {ACHIEVEMENT_NONE,        nullptr              },
};

namespace {

// One time board per difficulty, in the order of the difficulty values 0 to 2.
const char* const difficultyBoards[] = {"Easy", "Normal", "Hard"};

// The longest time, in whole seconds, whose milliseconds still fit a board's
// integer: a longer one would overflow the conversion.
constexpr float longestBoardTime = 2147483.0f;

// Each arcade game's score achievement carries the game's id name.
struct ArcadeRecord {
    int arcadeId;
    // A score at or above this unlocks the achievement, so a Simon score of exactly 78 counts.
    int threshold;
    AchievementIdValue achievement;
};

const ArcadeRecord arcadeRecords[] = {
    {ARCADE_BRICKOUT, 100, ACHIEVEMENT_BRICKOUT},
    {ARCADE_HEXAGON,  30,  ACHIEVEMENT_HEXAGON },
    {ARCADE_RACE,     50,  ACHIEVEMENT_RACE    },
    {ARCADE_SNAKE,    25,  ACHIEVEMENT_SNAKE   },
    {ARCADE_SIMON,    78,  ACHIEVEMENT_SIMON   },
    {ARCADE_TETRIS,   50,  ACHIEVEMENT_TETRIS  },
};

// Null for an arcade id that has no row, which makes submitScore ignore the score.
const ArcadeRecord* arcadeRecord(int arcadeId)
{
    for (const ArcadeRecord& record : arcadeRecords) {
        if (record.arcadeId == arcadeId) {
            return &record;
        }
    }
    return nullptr;
}

// A member of the data tree that must be an object.
json_t* objectMember(json_t* parent, const char* key)
{
    // A missing member, or one that is not an object, is replaced by a new empty object that the
    // parent owns; the returned pointer is borrowed.
    json_t* member = json_object_get(parent, key);
    if (!json_is_object(member)) {
        member = json_object();
        json_object_set_new(parent, key, member);
    }
    return member;
}

// The store's board, only while the store runs.
Leaderboard* storeBoard(const char* name)
{
    // With no store running, the world-best and rank readers below fall back to 0, and isBoardIdle
    // reports idle.
    return steam->initialized ? steam->getLeaderboard(name) : nullptr;
}

} // namespace

const char* arcadeBoardName(int arcadeId)
{
    return enumToName(arcadeId, arcadeIdNames);
}

int toMilliseconds(float seconds)
{
    // Clamping before the multiply keeps the product inside int: 2147483 s gives 2147483000, below
    // 2147483647. The cast truncates, so 1.5 s gives 1500.
    return static_cast<int>(std::clamp(seconds, -longestBoardTime, longestBoardTime) * 1000.0f);
}

// Members initialize in declaration order, so records is set before the three objects taken from
// it.
Records::Records()
    : records(objectMember(dataStore->data, "Records"))
    , achievements(objectMember(records, "Achievement"))
    , highscores(objectMember(records, "Highscore"))
    , times(objectMember(records, "Time"))
    , synced(false)
{
}

Records::~Records() = default;

void Records::save()
{
    checksum->write(fileName, records);
}

void Records::registerLeaderboards()
{
    // Boards are created for the difficulties first, then for each campaign map that keeps a
    // leaderboard, then for each arcade game; the lookup at the end runs only after all are
    // queued.
    for (const char* name : difficultyBoards) {
        steam->leaderboards.push_back(new Leaderboard(name, true));
    }
    size_t index;
    const json_t* item;
    json_array_foreach(json_object_get_branch(dataStore->data, "Data.Game.Campaign.MapList"), index, item)
    {
        const char* name = json_string_value(item);
        // Non-string entries in the map list are skipped.
        const DataMap* map = name != nullptr ? database->getMap(name) : nullptr;
        if (map != nullptr && map->recordsLeaderboard) {
            steam->leaderboards.push_back(new Leaderboard(name, true));
            timedMaps.push_back(name);
        }
    }
    for (const ArcadeRecord& record : arcadeRecords) {
        steam->leaderboards.push_back(new Leaderboard(arcadeBoardName(record.arcadeId), false));
    }
    steam->findLeaderboards();
}

void Records::sync()
{
    // Does nothing once every board has been reconciled or while the store is not running.
    if (synced || !steam->initialized) {
        return;
    }
    bool all = true;
    for (const char* name : difficultyBoards) {
        // The call comes before && so that every board is tried even after one is not ready yet.
        all = syncTime(name) && all;
    }
    for (const std::string& name : timedMaps) {
        all = syncTime(name.c_str()) && all;
    }
    for (const ArcadeRecord& record : arcadeRecords) {
        all = syncScore(record.arcadeId) && all;
    }
    // Achievements are pushed every call but never hold back the synced state.
    for (int id = 0; id < achievementCount; ++id) {
        syncAchievement(id);
    }
    // One save stores every value pulled from the store during reconciliation.
    if (all) {
        synced = true;
        save();
    }
}

bool Records::syncTime(const char* name)
{
    Leaderboard* board = steam->getLeaderboard(name);
    if (board == nullptr || board->synced) {
        return true;
    }
    // A board still loading keeps sync running on later frames.
    if (!board->initialized) {
        return false;
    }
    const int local = toMilliseconds(bestTime(name));
    const int store = board->userScore;
    // Zero means no time on that side, and the lower time wins. With local 61500 ms and store
    // 60000 ms, the local record becomes 60.0 s. With both at zero, nothing moves.
    if (local != 0 && (store == 0 || local < store)) {
        board->upload(local);
    } else if (store != 0 && (local == 0 || local > store)) {
        json_object_set_new(times, name, json_real(store / 1000.0));
    }
    // A reconciled board is never checked again.
    board->synced = true;
    return true;
}

bool Records::syncScore(int arcadeId)
{
    const char* name = arcadeBoardName(arcadeId);
    Leaderboard* board = steam->getLeaderboard(name);
    if (board == nullptr || board->synced) {
        return true;
    }
    if (!board->initialized) {
        return false;
    }
    const int local = highScore(arcadeId);
    const int store = board->userScore;
    // The higher score wins, and equal scores change nothing.
    if (local > store) {
        board->upload(local);
    } else if (local < store) {
        json_object_set_new(highscores, name, json_integer(store));
    }
    board->synced = true;
    return true;
}

void Records::syncAchievement(int id)
{
    const char* name = enumToName(id, AchievementId);
    // Local unlocks go to the store, and store-only unlocks are copied into the local record.
    if (isUnlocked(id)) {
        // Told again every frame until the reconciliation is complete.
        steam->setAchievement(name);
    } else if (steam->getAchievement(name)) {
        json_object_set_new(achievements, name, json_true());
    }
}

void Records::unlock(int id)
{
    const char* name = enumToName(id, AchievementId);
    // An unknown id, or one already unlocked, does nothing, so the banner shows only once.
    if (name == nullptr || isUnlocked(id)) {
        return;
    }
    announce(id);
    steam->setAchievement(name);
    json_object_set_new(achievements, name, json_true());
    save();
}

void Records::announce(int id)
{
    achievementPopup->push(id);
}

bool Records::isUnlocked(int id) const
{
    const char* name = enumToName(id, AchievementId);
    return name != nullptr && json_is_true(json_object_get(achievements, name));
}

// The achievement threshold and the high score are judged independently, so a score can unlock
// without being a best.
void Records::submitScore(int arcadeId, int score)
{
    const ArcadeRecord* record = arcadeRecord(arcadeId);
    if (record == nullptr) {
        return;
    }
    if (score >= record->threshold) {
        unlock(record->achievement);
    }
    // Only a new high score is uploaded and saved.
    if (score > highScore(arcadeId)) {
        const char* name = arcadeBoardName(arcadeId);
        steam->uploadScore(name, score);
        json_object_set_new(highscores, name, json_integer(score));
        save();
    }
}

void Records::submitTime(const char* name, float seconds)
{
    if (name == nullptr) {
        return;
    }
    // The map's achievement unlocks even when the time is no best.
    unlock(enumFromName(name, AchievementId));
    const float best = bestTime(name);
    // A best of zero means none is recorded. A time equal to or above the best is dropped.
    if (best != 0.0f && !(seconds < best)) {
        return;
    }
    steam->uploadScore(name, toMilliseconds(seconds));
    json_object_set_new(times, name, json_real(seconds));
    save();
}

int Records::highScore(int arcadeId) const
{
    const char* name = arcadeBoardName(arcadeId);
    // A missing member reads as 0.
    return name != nullptr ? static_cast<int>(json_integer_value(json_object_get(highscores, name))) : 0;
}

float Records::bestTime(const char* name) const
{
    // A missing time reads as 0, which callers treat as no record.
    return name != nullptr ? static_cast<float>(json_number_value(json_object_get(times, name))) : 0.0f;
}

float Records::worldBestTime(const char* board) const
{
    const Leaderboard* found = storeBoard(board);
    // The board holds milliseconds, returned here as seconds.
    return found != nullptr ? static_cast<float>(found->bestScore / 1000.0) : 0.0f;
}

int Records::worldBestScore(int arcadeId) const
{
    const Leaderboard* found = storeBoard(arcadeBoardName(arcadeId));
    return found != nullptr ? found->bestScore : 0;
}

int Records::timeRank(const char* board) const
{
    const Leaderboard* found = storeBoard(board);
    return found != nullptr ? found->userRank : 0;
}

int Records::scoreRank(int arcadeId) const
{
    const Leaderboard* found = storeBoard(arcadeBoardName(arcadeId));
    return found != nullptr ? found->userRank : 0;
}

bool Records::isBoardIdle(int arcadeId) const
{
    const Leaderboard* found = storeBoard(arcadeBoardName(arcadeId));
    // No store board counts as idle.
    return found == nullptr || found->isIdle();
}

} // namespace zev
