/*
 * Builds the display texts of one leaderboard row: a caption of rank and persona name, and the
 * score shown as a time or as a plain number.
 */
#include "core/progress/LeaderboardEntry.h"

#include "core/progress/Steam.h"
#include "core/text/TextFormat.h"

namespace zev {

LeaderboardEntry::LeaderboardEntry(uint64_t rank, int score, bool isTime, CSteamID user)
    : rank(rank)
    , score(score)
    , isCurrentUser(user == steam->userId)
{
    ISteamFriends* friends = SteamFriends();
    const char* persona = friends != nullptr ? friends->GetFriendPersonaName(user) : nullptr;
    // The name is empty when the friends interface or the name is not available.
    personaName = persona != nullptr ? persona : "";
    // Narrow text, one character per byte.
    caption = sf::String(std::to_string(rank) + ". " + personaName);
    // Time scores are milliseconds: 83500 is shown as formatTime(83.5f).
    scoreText = isTime ? formatTime(static_cast<float>(score) / 1000.0f) : sf::String(std::to_string(score));
}

LeaderboardEntry::~LeaderboardEntry() = default;

} // namespace zev
