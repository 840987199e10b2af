#pragma once

#include "platform/SteamApi.h"

#include <vector>

namespace zev {

class Leaderboard;

// The store client. Without a running store client every call does nothing
// and answers its neutral value, and the game runs the same without it.
class Steam {
public:
    Steam();
    ~Steam();

    Steam(const Steam&) = delete;
    Steam& operator=(const Steam&) = delete;

    // Polls every board's pending calls; once a frame.
    void update();
    void findLeaderboards();

    void setAchievement(const char* name);
    bool getAchievement(const char* name);
    void uploadScore(const char* board, int score);

    Leaderboard* getLeaderboard(const char* name) const;
    const char* getLanguage();
    int getHighscore(const char* name) const;
    int getBestscore(const char* name) const;
    bool allLeaderboardsFound() const;

    // Owned; Records appends its boards here.
    std::vector<Leaderboard*> leaderboards;
    CSteamID userId;
    ISteamClient* client;
    ISteamUtils* utils;
    HSteamPipe pipe;
    bool initialized;

private:
    // A board that is there and has its top score.
    const Leaderboard* readyBoard(const char* name) const;
};

extern Steam* steam;

} // namespace zev
