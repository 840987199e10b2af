#pragma once

#include "platform/SteamApi.h"

#include <SFML/System/String.hpp>

#include <cstdint>
#include <string>

namespace zev {

// One downloaded leaderboard row, with the texts the leaderboards page shows.
class LeaderboardEntry {
public:
    LeaderboardEntry(uint64_t rank, int score, bool isTime, CSteamID user);
    ~LeaderboardEntry();

    sf::String caption;
    sf::String scoreText;
    std::string personaName;
    uint64_t rank;
    int score;
    bool isCurrentUser;
};

} // namespace zev
