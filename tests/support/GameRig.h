#pragma once

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/input/Controls.h"
#include "core/media/SoundPlayer.h"
#include "interface/panels/AchievementPopup.h"
#include "support/Events.h"
#include "support/FrameStepper.h"
#include "support/ScriptedInput.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zev::test {

// The interface's popup, which also keeps what the frame asked the sound
// player for: it runs after the state and before the player takes them.
class HearingPopup : public AchievementPopup {
public:
    void update() override
    {
        AchievementPopup::update();
        heard.insert(heard.end(), soundPlayer->queue.begin(), soundPlayer->queue.end());
    }

    static inline std::vector<const sf::SoundBuffer*> heard;
};

// The game as main builds it (a state table, the interface's popup), over
// the shipped data in a scratch directory, its frames run by the test on a
// fixed step with scripted controls and queued window events. A test lays
// out its files, then starts the game; it may quit and start again over
// the files the last run wrote.
class GameRig : public testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        scratch = std::make_unique<ScratchDir>(testing::UnitTest::GetInstance()->current_test_info()->name());
        copyGameData(shippedGameData);
        // Frames as fast as they come: the test steps them itself.
        writeFile("settings.json", R"({"Window": {"FrameRate": 0}})");
        previousStates = Application::stateTable;
        previousPopup = Application::createPopup;
    }

    void TearDown() override
    {
        quit();
        Application::stateTable = previousStates;
        Application::createPopup = previousPopup;
        scratch.reset();
    }

    // Builds the application and runs its first frame, which builds the
    // start state; false when the window did not get the focus, which
    // leaves the frames doing nothing.
    bool start(const StateRow* states)
    {
        Application::stateTable = states;
        HearingPopup::heard.clear();
        Application::createPopup = createKind<HearingPopup, PopupBase>;
        application = new Application();
        frameTimer->setFixedStep(FrameStepper::sixtieth);
        frame();
        return application->getWindow()->hasFocus();
    }

    // Shut-down writes settings.json.
    static void quit()
    {
        delete application;
        application = nullptr;
    }

    static void frame() { application->frame(); }

    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // The event reaches the state in the next frame's poll.
    static void send(const sf::Event& event)
    {
        application->queueEvent(event);
        frame();
    }

    // Requests a state and builds it; its constructor blocks the next poll,
    // which the second frame drops.
    static void enter(int id)
    {
        application->setState(id);
        frame();
        frame();
    }

    // Holds actions through the current bindings for one frame, then lets go.
    void press(HeldActions held)
    {
        input.holdActions(held, *controls);
        frame();
        input.releaseAll();
        frame();
    }

    template <typename T>
    static T* current()
    {
        return dynamic_cast<T*>(application->getState());
    }

    // What the interface layer held at the end of the last frame.
    static sf::Image interfacePixels() { return screen->getLayer(Screen::interfaceLayer)->getTexture().copyToImage(); }

    // The sounds the frames asked for since the last call, in order.
    static std::vector<const sf::SoundBuffer*> takeSounds()
    {
        std::vector<const sf::SoundBuffer*> sounds;
        sounds.swap(HearingPopup::heard);
        return sounds;
    }

    // Before the application: its joysticks and controls read it.
    ScriptedInput input;
    std::unique_ptr<ScratchDir> scratch;

private:
    const StateRow* previousStates = nullptr;
    PopupMaker previousPopup = nullptr;
};

} // namespace zev::test
