#pragma once

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "game/GamePopup.h"
#include "game/GameStates.h"
#include "support/FrameStepper.h"
#include "support/LogLines.h"
#include "support/ScriptedInput.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zev::test {

// The whole game in-process over the shipped data (with a fixture of game
// data laid over it for each name in `overlays`, in order, under tests/fixtures), 800 by
// 600, the game's own state table and popup, frames at a fixed 1/60 s with
// scripted controls. A test that links it compiles game/GameStates.cpp and
// game/GamePopup.cpp in.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::make_unique<ScratchDir>(std::string(info->test_suite_name()) + "_" + info->name());
        copyGameData(shippedGameData);
        for (const std::string& overlay : overlays) {
            copyTree(std::string(ORBISCA_TEST_DIR "/fixtures/") + overlay, "data/base");
        }
        prepareData();
        // Frames as fast as they come: the test steps them itself.
        writeFile("settings.json", R"({"Window": {"FrameRate": 0}})");
        start();
    }

    void TearDown() override
    {
        stop();
        scratch.reset();
    }

    // Media a suite writes into data/base before the game starts.
    virtual void prepareData() {}

    // A new Application in the same directory, as a player starts the game again.
    void start()
    {
        previousStates = Application::stateTable;
        previousPopup = Application::createPopup;
        Application::stateTable = gameStates;
        Application::createPopup = gamePopup;
        application = new Application();
        // The tests read the layers, or compose them again themselves
        // (windowPixels): showing each frame on the window only costs time.
        application->setPresenting(false);
        if (!application->getWindow()->hasFocus()) {
            GTEST_SKIP() << "the window did not get the focus";
        }
        stepper = std::make_unique<FrameStepper>(input, FrameStepper::frameSamples);
    }

    void stop()
    {
        stepper.reset();
        delete application;
        application = nullptr;
        Application::stateTable = previousStates;
        Application::createPopup = previousPopup;
    }

    // The game shut down and started again in the same directory.
    void restart()
    {
        stop();
        start();
    }

    // Frames holding `held`; the callback sees each frame's index after it ran.
    void frames(int count, HeldActions held = holdNothing)
    {
        stepper->run(count, held, [](int) { application->frame(); });
    }

    void frame(HeldActions held = holdNothing) { frames(1, held); }

    // Frames holding `held` until `done`, at most `limit`; false when it never came.
    bool framesUntil(const std::function<bool()>& done, int limit, HeldActions held = holdNothing)
    {
        stepper->runUntil(held, limit, done, [](int) { application->frame(); });
        return done();
    }

    // The event reaches the state in the next frame's poll.
    void send(const sf::Event& event, HeldActions held = holdNothing)
    {
        application->queueEvent(event);
        frame(held);
    }

    // Asks for a state and builds it; its constructor blocks the next poll.
    void enter(int id)
    {
        application->setState(id);
        frame();
    }

    template <typename T>
    static T* current()
    {
        return dynamic_cast<T*>(application->getState());
    }

    static sf::Image interfacePixels() { return screen->getLayer(Screen::interfaceLayer)->getTexture().copyToImage(); }

    // The last frame's layers composed again, as the window showed them.
    static sf::Image windowPixels()
    {
        sf::RenderTexture composed;
        composed.create(800, 600);
        composed.clear(sf::Color::Black);
        screen->display(composed);
        composed.display();
        return composed.getTexture().copyToImage();
    }

    static int problemLines() { return countLogProblems(); }
    static int countLines(const std::string& level, const std::string& text) { return countLogLines(level, text); }

    // A fixture of game data under tests/fixtures laid over the shipped data.
    std::vector<std::string> overlays;
    // Before the application: its joysticks and controls read it.
    ScriptedInput input;
    std::unique_ptr<ScratchDir> scratch;
    std::unique_ptr<FrameStepper> stepper;
    const StateRow* previousStates = nullptr;
    PopupMaker previousPopup = nullptr;
};

} // namespace zev::test
