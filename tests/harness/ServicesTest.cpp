/*
 * Checks the Services harness, which builds the global service pointers in the application's fixed
 * order and nulls them again when stopped. One test builds every service over the shipped game
 * data inside a scratch directory, then checks the layers, the star field and the settings file
 * written on the way out. The others feed requests that break the order or miss a dependency. They
 * capture the harness's test failures through a fake reporter, and then check what was built,
 * refused, rebuilt or stopped from a given service onward.
 */
#include "support/Services.h"

#include "core/app/FrameTimer.h"
#include "core/app/PopupBase.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/Style.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"
#include "core/media/MusicPlayer.h"
#include "core/media/ParticleSystemStars.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Checksum.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/progress/Steam.h"
#include "core/text/Language.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zev;
using namespace zev::test;

namespace {

// Whether each global pointer is set, in the application's order.
std::vector<bool> pointersSet()
{
    // The entries must follow the Service enum's order, because the full-build test compares this
    // vector with SERVICE_COUNT trues and then with SERVICE_COUNT falses.
    return {logger != nullptr,     checksum != nullptr,  dataStore != nullptr,   database != nullptr,
            steam != nullptr,      settings != nullptr,  style != nullptr,       records != nullptr,
            progress != nullptr,   joysticks != nullptr, controls != nullptr,    achievementPopup != nullptr,
            language != nullptr,   screen != nullptr,    musicPlayer != nullptr, soundPlayer != nullptr,
            frameTimer != nullptr, starField != nullptr};
}

// Failures a statement reports, kept from the test's own result.
std::vector<std::string> failuresOf(const std::function<void()>& statement)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The fake reporter is alive while the statement runs, so its failures land in results and
        // not on the running test. The scope closes before the results are read.
        statement();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) {
        messages.push_back(results.GetTestPartResult(i).message());
    }
    return messages;
}

class ServicesTest : public ::testing::Test {
protected:
    // Every test runs in a fresh ScratchDir, which TearDown releases after everything the test
    // built has gone.
    void SetUp() override { scratch = std::make_unique<test::ScratchDir>("services"); }
    void TearDown() override { scratch.reset(); }

    std::unique_ptr<test::ScratchDir> scratch;
};

} // namespace

TEST_F(ServicesTest, BuildsEveryServiceOverTheShippedDataAndLeavesNoPointerBehind)
{
    ORBISCA_REQUIRE_DISPLAY();
    test::copyGameData(test::shippedGameData);
    {
        // upTo(SERVICE_STAR_FIELD) asks for every service through the star field. It also loads
        // the database and creates the screen layers, all at info log level.
        test::Services services(test::upTo(SERVICE_STAR_FIELD).logLevel(LOG_INFO).loadDatabase().createLayers());
        // Each global pointer is set, and built() lists the services in enum order, one each.
        EXPECT_EQ(pointersSet(), std::vector<bool>(static_cast<size_t>(SERVICE_COUNT), true));
        ASSERT_EQ(services.built().size(), static_cast<size_t>(SERVICE_COUNT));
        for (size_t i = 0; i < services.built().size(); ++i) {
            EXPECT_EQ(services.built()[i], static_cast<Service>(i));
        }
        EXPECT_FALSE(database->themes.empty()) << "the database is loaded";
        EXPECT_EQ(Screen::backgroundLayer, starField->layer) << "the star field is put on its layer, on real time";
        EXPECT_TRUE(starField->realTime);
        for (const Screen::LayerSize& size : Screen::layerSizes) {
            EXPECT_EQ(screen->getLayer(size.layer)->getSize(), sf::Vector2i(size.width, size.height));
        }
        // The settings are written when they go, from the tree that outlives them.
        json_object_set_branch(settings->node, "Window.Width", json_integer(1024));
    }
    // Once the Services object leaves scope, every pointer is null. settings.json then carries the
    // width set inside the scope.
    EXPECT_EQ(pointersSet(), std::vector<bool>(static_cast<size_t>(SERVICE_COUNT), false));
    json_t* written = json_load_file("settings.json", 0, nullptr);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(written, "Window"), "Width")), 1024);
    json_decref(written);
    const std::string log = test::readFile("log.txt");
    // A full build at info level must log no error line.
    EXPECT_EQ(log.find("[ ERR  ]"), std::string::npos) << log;
}

TEST_F(ServicesTest, AServiceAskedForAfterALaterOneFailsTheTest)
{
    // The tree has only an empty Settings object, which the settings service reads directly
    // because no data store is running.
    json_t* tree = json_pack("{s:{}}", "Settings");
    test::Services services(test::only({SERVICE_LOG, SERVICE_SETTINGS}).tree(tree));
    EXPECT_EQ(settings->node, json_object_get(tree, "Settings")) << "without a data store the settings read the tree";

    // Checksum is asked for after Settings is already built, which gives exactly one failure.
    // Checksum stays null, but Language is still built because it comes later in the order.
    const std::vector<std::string> failures = failuresOf([&services] {
        services.start(test::only({SERVICE_CHECKSUM, SERVICE_LANGUAGE}));
    });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Checksum comes before Settings"), std::string::npos) << failures[0];
    EXPECT_EQ(checksum, nullptr);
    EXPECT_NE(language, nullptr) << "what may still be built is";

    // After a full stop, Records is refused because DataStore is not built. Only Log is left in
    // built().
    services.stop();
    const std::vector<std::string> missing = failuresOf([&services] {
        services.start(test::only({SERVICE_LOG, SERVICE_RECORDS}));
    });
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("Records needs DataStore"), std::string::npos) << missing[0];
    EXPECT_EQ(records, nullptr) << "refused, not built over a null tree";
    EXPECT_EQ(services.built(), std::vector<Service>{SERVICE_LOG});
    json_decref(tree);
}

TEST_F(ServicesTest, ServicesAddedLaterAndRebuiltKeepTheirPlace)
{
    // The tree holds Settings.Game.Timer = true, which settings->timer() reads back.
    json_t* tree = json_pack("{s:{s:{s:b}}}", "Settings", "Game", "Timer", 1);
    test::Services services(test::only({SERVICE_LOG}));
    services.start(
        test::only({SERVICE_CHECKSUM, SERVICE_DATA_STORE, SERVICE_SETTINGS, SERVICE_FRAME_TIMER}).tree(tree));
    // The data store takes the test's tree pointer itself.
    EXPECT_EQ(dataStore->data, tree) << "the data store takes the test's tree";
    EXPECT_TRUE(settings->timer());

    test::writeFile("log.txt", "old lines\n");
    // Rebuilding the log service truncates log.txt, so the line written just before it is gone.
    services.rebuild(SERVICE_LOG);
    EXPECT_EQ(test::readFile("log.txt").find("old lines"), std::string::npos) << "a rebuilt log starts empty";

    // stopFrom tears down Settings and the services built after it, here FrameTimer. The earlier
    // Log, Checksum and DataStore stay.
    services.stopFrom(SERVICE_SETTINGS);
    EXPECT_EQ(settings, nullptr);
    EXPECT_EQ(frameTimer, nullptr);
    EXPECT_NE(dataStore, nullptr);
    // Settings is started again and returns to its place after DataStore. FrameTimer is not
    // rebuilt.
    services.start(test::only({SERVICE_SETTINGS}));
    EXPECT_EQ(services.built(),
              (std::vector<Service>{SERVICE_LOG, SERVICE_CHECKSUM, SERVICE_DATA_STORE, SERVICE_SETTINGS}));
    services.stop();
    EXPECT_EQ(logger, nullptr);
    EXPECT_EQ(dataStore, nullptr);
    json_decref(tree);
}
