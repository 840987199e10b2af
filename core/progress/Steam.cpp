/*
 * Wraps the store client. The constructor checks that the client is running, writes the app id
 * file, starts the API and fetches the user id, a client pipe and the utils interface. Each later
 * call except getLeaderboard first checks initialized and otherwise answers 0, false, null or the
 * default language. The leaderboards vector is owned here and filled from outside: update polls
 * the boards with the utils interface, and findLeaderboards calls find on each. The destructor
 * deletes the boards, removes the app id file and shuts the API down only if it started.
 */
#include "core/progress/Steam.h"

#include "core/app/Log.h"
#include "core/progress/Leaderboard.h"
#include "core/util/FileBytes.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace zev {

// Starts null. Language::pickStoreLanguage reads steam->initialized without a check, so the object
// must exist before that call.
Steam* steam = nullptr;

namespace {

// The store application id; the store client reads it from this file.
const char* const appIdFile = "steam_appid.txt";
const char* const storeAppId = ORBISCA_STORE_APP_ID;
// The answer of getLanguage when the store is not started or names no language.
const char* const defaultLanguage = "english";

} // namespace

Steam::Steam()
    : client(nullptr)
    , utils(nullptr)
    , pipe(0)
    , initialized(false)
{
    // Checked first, so a machine without the client neither gets the app id file nor tries
    // SteamAPI_Init.
    if (!SteamAPI_IsSteamRunning()) {
        logger->write(LOG_WARN, "Steam is not running");
        return;
    }
    // Like every file the game writes: a link at its name is replaced, never
    // written through.
    std::string reason;
    // Written before SteamAPI_Init. When writing fails, initialized stays false and the object
    // stays inert.
    if (!writeFileSafely(appIdFile, std::string(storeAppId) + "\n", reason)) {
        return;
    }

    initialized = SteamAPI_Init();
    if (!initialized) {
        return;
    }
    ISteamUser* user = SteamUser();
    if (user != nullptr) {
        userId = user->GetSteamID();
    }
    client = SteamClient();
    if (client != nullptr) {
        // The pipe is only used to fetch the utils interface, which update hands to each board.
        pipe = client->CreateSteamPipe();
        utils = client->GetISteamUtils(pipe, steamUtilsVersion);
    }
}

Steam::~Steam()
{
    // unlink, not remove: a folder of that name is no file of ours.
    unlink(appIdFile);
    // Boards are deleted from the back before SteamAPI_Shutdown runs, while the API is still up.
    while (!leaderboards.empty()) {
        delete leaderboards.back();
        leaderboards.pop_back();
    }
    if (initialized) {
        SteamAPI_Shutdown();
    }
}

void Steam::update()
{
    if (!initialized) {
        return;
    }
    for (Leaderboard* board : leaderboards) {
        board->update(utils);
    }
}

void Steam::findLeaderboards()
{
    if (!initialized) {
        return;
    }
    for (Leaderboard* board : leaderboards) {
        board->find();
    }
}

void Steam::setAchievement(const char* name)
{
    // The interface is fetched only when the API started and a name is given, so a null name or an
    // inert object returns before any API call.
    ISteamUserStats* stats = initialized && name != nullptr ? SteamUserStats() : nullptr;
    if (stats == nullptr) {
        return;
    }
    stats->SetAchievement(name);
    // StoreStats follows each set, so each achievement is sent on its own.
    stats->StoreStats();
}

bool Steam::getAchievement(const char* name)
{
    ISteamUserStats* stats = initialized && name != nullptr ? SteamUserStats() : nullptr;
    bool achieved = false;
    // A failed query, such as an unknown name, answers false just like an unearned achievement.
    if (stats == nullptr || !stats->GetAchievement(name, &achieved)) {
        return false;
    }
    return achieved;
}

void Steam::uploadScore(const char* board, int score)
{
    if (!initialized || board == nullptr) {
        return;
    }
    // A board counts only once its own initialized flag is set. A missing or unready board is
    // logged at debug level and the score is dropped.
    Leaderboard* found = getLeaderboard(board);
    if (found == nullptr) {
        logger->write(LOG_DBG, "Could not find leaderboard \"%s\"", board);
    } else if (!found->initialized) {
        logger->write(LOG_DBG, "Leaderboard \"%s\" is not initialized", board);
    } else {
        found->upload(score);
    }
}

// Linear search by strcmp, so the first board with that name wins. It works whether or not the API
// started.
Leaderboard* Steam::getLeaderboard(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    for (Leaderboard* board : leaderboards) {
        if (std::strcmp(board->name, name) == 0) {
            return board;
        }
    }
    return nullptr;
}

const char* Steam::getLanguage()
{
    ISteamApps* apps = initialized ? SteamApps() : nullptr;
    const char* language = apps != nullptr ? apps->GetCurrentGameLanguage() : nullptr;
    return language != nullptr ? language : defaultLanguage;
}

const Leaderboard* Steam::readyBoard(const char* name) const
{
    // Both checks together: the API started, and the board exists and is initialized.
    const Leaderboard* board = initialized ? getLeaderboard(name) : nullptr;
    return board != nullptr && board->initialized ? board : nullptr;
}

int Steam::getHighscore(const char* name) const
{
    const Leaderboard* board = readyBoard(name);
    // Gives 0 when the board is not ready.
    return board != nullptr ? board->userScore : 0;
}

int Steam::getBestscore(const char* name) const
{
    const Leaderboard* board = readyBoard(name);
    return board != nullptr ? board->bestScore : 0;
}

bool Steam::allLeaderboardsFound() const
{
    if (!initialized) {
        return false;
    }
    for (const Leaderboard* board : leaderboards) {
        // A handle of 0 means the board has not been found yet. With an empty list and a started
        // API the answer is true.
        if (board->handle == 0) {
            return false;
        }
    }
    return true;
}

} // namespace zev
