// Campaigns played from the main menu to the finish page by their committed
// routes, each route replayed in the real game state and world process.
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/util/JsonTree.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "support/ReplayRig.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

using namespace zev;
using namespace zev::test;

namespace {

// The achievements a whole campaign on normal unlocks: every timed map's,
// the hub's three errands, the collections and the two difficulties.
const char* const campaignAchievements[] = {
    "LaunchPad", "Cave",   "Forest",       "Lab",          "Factory",    "Plumber",     "MilitaryBase",
    "Temple",    "Duck",   "Island",       "Robot",        "Mattress",   "TimeMachine", "Donation",
    "Easy",      "Normal", "CollectGames", "CollectFresh", "CollectAll",
};

class ReplayTest : public ReplayRig {
protected:
    // Plays every step from a new game on normal; false after a failure.
    bool playCampaign(const std::string& folder)
    {
        std::vector<ReplayStep> steps;
        return loadSteps(folder, steps) && playCampaign(steps);
    }

    bool playCampaign(const std::vector<ReplayStep>& steps)
    {
        if (!startNewGame("UI.Menu.Play.Normal")) {
            return false;
        }
        const auto began = std::chrono::steady_clock::now();
        for (const ReplayStep& step : steps) {
            if (!toNextWorld() || !playStep(step)) {
                return false;
            }
        }
        if (!toNextWorld()) {
            return false;
        }
        frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        std::cout << steps.size() << " routes, " << stepper->frames() << " frames in " << took.count() << " s\n";
        return true;
    }

    static bool isFinalMap(const std::string& name)
    {
        const DataMap* map = database->getMap(name.c_str());
        return map != nullptr && map->final;
    }

    static double number(json_t* root, const char* path)
    {
        return json_number_value(json_object_get_branch(root, path));
    }

    static bool flag(json_t* root, const char* path) { return json_is_true(json_object_get_branch(root, path)); }

    void expectCleanLog()
    {
        EXPECT_EQ(countLines("WARN", "Steam is not running"), 1);
        EXPECT_EQ(problemLines(), 1) << "only the store's not-running line\n" << readFile("log.txt");
    }
};

// The flow's two maps, laid over the shipped data as a campaign of their own.
class FlowReplayTest : public ReplayTest {
protected:
    FlowReplayTest() { overlays.push_back(demoCampaign); }
};

TEST_F(FlowReplayTest, ToTheFinishPageThenAMapInTrainingAndOnHard)
{
    ASSERT_TRUE(playCampaign(ORBISCA_TEST_DIR "/replay/demo"));
    ASSERT_NE(current<StateFinish>(), nullptr) << where();

    EXPECT_EQ(readFile("save.json"), "{}") << "a finished campaign leaves no save game";
    json_t* records = json_load_file("records.json", 0, nullptr);
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(flag(records, "Achievement.Easy"));
    EXPECT_TRUE(flag(records, "Achievement.Normal"));
    EXPECT_FALSE(flag(records, "Achievement.Hard"));
    EXPECT_GT(number(records, "Time.Normal"), 0.0);
    EXPECT_EQ(number(records, "Time.Easy"), number(records, "Time.Normal"));
    json_decref(records);
    expectCleanLog();

    // Then the first map again in training, which keeps no save game...
    std::vector<ReplayStep> steps;
    ASSERT_TRUE(loadSteps(ORBISCA_TEST_DIR "/replay/demo", steps));
    ASSERT_TRUE(startTraining(steps[0].map));
    ASSERT_TRUE(playStep(steps[0]));
    ASSERT_TRUE(toNextWorld());
    frame();
    EXPECT_NE(current<StateMenu>(), nullptr) << "training ends in the main menu";
    EXPECT_EQ(readFile("save.json"), "{}");

    // ...and a new game on hard, by the same route.
    ASSERT_TRUE(startNewGame("UI.Menu.Play.Hard"));
    ASSERT_TRUE(toNextWorld());
    ASSERT_TRUE(playStep(steps[0]));
    ASSERT_TRUE(toNextWorld());
    json_t* save = json_load_file("save.json", 0, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_STREQ(json_string_value(json_object_get(save, "Difficulty")), "hard");
    EXPECT_TRUE(flag(save, ("Map." + steps[0].map + ".Finished").c_str()));
    EXPECT_STREQ(json_string_value(json_object_get_branch(save, "Current.Map")), steps[1].map.c_str());
    json_decref(save);
    expectCleanLog();
}

// The shipped campaign, as far as its maps have routes: each route must
// replay; once the final map has one, the game must reach the finish page
// with every achievement of the campaign in the records.
TEST_F(ReplayTest, TheShippedCampaignByItsRoutes)
{
    std::vector<ReplayStep> steps;
    ASSERT_TRUE(loadSteps(ORBISCA_TEST_DIR "/replay/campaign", steps));
    if (steps.empty()) {
        GTEST_SKIP() << "no map of the campaign has a route yet";
    }
    ASSERT_TRUE(playCampaign(steps));
    expectCleanLog();
    if (!isFinalMap(steps.back().map)) {
        std::cout << "the routes end before the final map, " << where() << "\n";
        return;
    }
    ASSERT_NE(current<StateFinish>(), nullptr) << where();
    EXPECT_EQ(readFile("save.json"), "{}");
    json_t* records = json_load_file("records.json", 0, nullptr);
    ASSERT_NE(records, nullptr);
    for (const char* name : campaignAchievements) {
        EXPECT_TRUE(flag(records, (std::string("Achievement.") + name).c_str())) << name;
    }
    EXPECT_GT(number(records, "Time.Normal"), 0.0);
    EXPECT_EQ(number(records, "Time.Easy"), number(records, "Time.Normal"));
    json_decref(records);
}

} // namespace
