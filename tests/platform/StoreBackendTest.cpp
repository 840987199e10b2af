/*
 * Checks the store API functions from both sides. With no backend installed, they report no
 * running client and hand out no interfaces. A test::ScriptedStore answers them only for its own
 * lifetime.
 */
#include "platform/StoreBackend.h"

#include "platform/SteamApi.h"
#include "support/ScriptedStore.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(StoreBackend, TheBuiltInStoreHasNoRunningClient)
{
    // Precondition for the checks below: no backend may be left installed by earlier code.
    ASSERT_EQ(storeBackend, nullptr);
    EXPECT_FALSE(SteamAPI_IsSteamRunning());
    EXPECT_FALSE(SteamAPI_Init());
    SteamAPI_Shutdown();
    EXPECT_EQ(SteamClient(), nullptr);
    EXPECT_EQ(SteamUser(), nullptr);
    EXPECT_EQ(SteamUserStats(), nullptr);
    EXPECT_EQ(SteamFriends(), nullptr);
    EXPECT_EQ(SteamApps(), nullptr);
}

TEST(StoreBackend, AScriptedStoreAnswersOnlyWhileItLives)
{
    {
        test::ScriptedStore store;
        EXPECT_TRUE(SteamAPI_IsSteamRunning());
        ASSERT_NE(SteamUserStats(), nullptr);
        ASSERT_NE(SteamClient(), nullptr);
        EXPECT_NE(SteamClient()->GetISteamUtils(1, steamUtilsVersion), nullptr);
        // Only steamUtilsVersion is served; a different version string gets null.
        EXPECT_EQ(SteamClient()->GetISteamUtils(1, "SteamUtils009"), nullptr);
        // The first recorded request is expected to be the user-stats version asked for by
        // SteamUserStats() above.
        EXPECT_STREQ(store.versionsAsked.front().c_str(), steamUserStatsVersion);
    }
    // Leaving the scope destroys the store, and with it the installed backend.
    EXPECT_EQ(storeBackend, nullptr);
    EXPECT_FALSE(SteamAPI_IsSteamRunning());
}
