#include "platform/SteamApi.h"

#include "platform/StoreBackend.h"

namespace zev {

namespace {

StoreBackend* activeBackend()
{
    static StoreBackend notRunning;
    return storeBackend != nullptr ? storeBackend : &notRunning;
}

} // namespace

bool SteamAPI_IsSteamRunning()
{
    return activeBackend()->isSteamRunning();
}

bool SteamAPI_Init()
{
    return activeBackend()->init();
}

void SteamAPI_Shutdown()
{
    activeBackend()->shutdown();
}

ISteamClient* SteamClient()
{
    return activeBackend()->client(steamClientVersion);
}

ISteamUser* SteamUser()
{
    return activeBackend()->user(steamUserVersion);
}

ISteamUserStats* SteamUserStats()
{
    return activeBackend()->userStats(steamUserStatsVersion);
}

ISteamFriends* SteamFriends()
{
    return activeBackend()->friends(steamFriendsVersion);
}

ISteamApps* SteamApps()
{
    return activeBackend()->apps(steamAppsVersion);
}

} // namespace zev
