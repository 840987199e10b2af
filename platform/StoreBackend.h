#pragma once

#include "platform/SteamApi.h"

namespace zev {

// What answers the store API. This base is a store whose client is not
// running: nothing starts and no interface is offered. Tests put a scripted
// store in its place through `storeBackend`; the game never does.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    virtual bool isSteamRunning() { return false; }
    virtual bool init() { return false; }
    virtual void shutdown() {}

    virtual ISteamClient* client(const char* /*version*/) { return nullptr; }
    virtual ISteamUser* user(const char* /*version*/) { return nullptr; }
    virtual ISteamUserStats* userStats(const char* /*version*/) { return nullptr; }
    virtual ISteamFriends* friends(const char* /*version*/) { return nullptr; }
    virtual ISteamApps* apps(const char* /*version*/) { return nullptr; }
};

// Null means the built-in store without a running client.
extern StoreBackend* storeBackend;

} // namespace zev
