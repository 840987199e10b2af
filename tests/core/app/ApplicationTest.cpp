/*
 * Tests the Application's state switching, event blocking, frame loop and shut-down. It swaps the
 * static state table for rows that build RecordingState or ControlledState, both of which write to
 * a shared journal. Each test then compares the exact order of builds, destroys, frames and keys.
 * The fixture saves and restores the table and builds a fresh global application in a scratch
 * directory for every test. States call blockInput in their constructors, which the event tests
 * depend on, and setState only records a request that updateState or a frame later applies.
 */
#include "core/app/Application.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/app/StateBase.h"
#include "core/app/StopSignals.h"
#include "core/input/Controls.h"
#include "core/media/ParticleSystemStars.h"
#include "support/Events.h"
#include "support/FrameStepper.h"
#include "support/ScriptedInput.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

using namespace zev;

namespace {

// What the test states saw, in order.
std::vector<std::string> journal;
// Counts the states that are alive, so a build that happens while another state exists shows in
// the journal.
int liveStates = 0;

sf::Event keyPress()
{
    return test::keyEvent(sf::Keyboard::A);
}

class RecordingState : public StateBase {
public:
    // `next`: the state this one requests from its first frame, if any.
    explicit RecordingState(const char* name, int next = STATE_NONE)
        : name(name)
        , next(next)
    {
        journal.push_back(std::string("build ") + name + (liveStates > 0 ? " while another lives" : ""));
        ++liveStates;
        // Blocks input for the rest of the current poll, so events already being handed out never
        // reach the new state.
        application->blockInput();
    }
    ~RecordingState() override
    {
        --liveStates;
        journal.push_back(std::string("destroy ") + name);
    }
    void handleEvent(sf::Event event) override
    {
        if (event.type == sf::Event::KeyPressed) {
            journal.push_back(std::string("key ") + name);
        }
    }
    void frame() override
    {
        journal.push_back(std::string("frame ") + name);
        // The request made here is applied at the next frame's update, not during this frame.
        if (next != STATE_NONE) {
            application->setState(next);
        }
    }

private:
    const char* name;
    int next;
};

// Writes down what a player's state sees of Jump each frame, and the step.
class ControlledState : public StateBase {
public:
    ControlledState() { application->blockInput(); }
    void handleEvent(sf::Event) override {}
    void frame() override
    {
        const Control& jump = *controls->controls[ACTION_JUMP];
        // Each entry records Jump's edge (pressed, released, or "-" for neither) and then the
        // step, which to_string prints with six decimals.
        journal.push_back(std::string(jump.pressed        ? "pressed"
                                          : jump.released ? "released"
                                                          : "-") +
                          " " + std::to_string(frameTimer->getDelta(true)));
    }
};

StateBase* buildControlled()
{
    return new ControlledState();
}

// Only the start state has a builder here; the otherKinds row maps every other state to none.
const StateRow controlledStart[] = {
    {STATE_START, buildControlled},
    {otherKinds,  nullptr        },
};

StateBase* buildStart()
{
    return new RecordingState("start");
}

StateBase* buildStartThenMenu()
{
    return new RecordingState("start", STATE_MENU);
}

StateBase* buildMenu()
{
    return new RecordingState("menu");
}

StateBase* buildCredits()
{
    return new RecordingState("credits");
}

// The game state has no row: it builds nothing.
const StateRow recordingStates[] = {
    {STATE_START,   buildStart  },
    {STATE_MENU,    buildMenu   },
    {STATE_CREDITS, buildCredits},
    {otherKinds,    nullptr     },
};

const StateRow startMovesToMenu[] = {
    {STATE_START, buildStartThenMenu},
    {STATE_MENU,  buildMenu         },
    {otherKinds,  nullptr           },
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        dir = new test::ScratchDir("application");
        journal.clear();
        // The table is static and shared by every Application, so it is saved here and put back in
        // TearDown.
        previousStates = Application::stateTable;
        Application::stateTable = recordingStates;
        application = new Application();
    }
    void TearDown() override
    {
        // The application is deleted before the scratch directory it works in.
        delete application;
        application = nullptr;
        delete dir;
        Application::stateTable = previousStates;
    }
    // Restarts the application over the shipped data, with the states of `table`.
    void restartOnShippedData(const StateRow* table)
    {
        delete application;
        journal.clear();
        // The shipped data is copied into the scratch directory before the new application reads
        // it.
        test::copyGameData(test::shippedGameData);
        Application::stateTable = table;
        application = new Application();
    }

    // Before the application: its joysticks and controls read it.
    test::ScriptedInput input;
    test::ScratchDir* dir = nullptr;
    const StateRow* previousStates = nullptr;
};

} // namespace

TEST_F(ApplicationTest, OpensTitledWindowAndRequestsTheStartState)
{
    ASSERT_NE(application->getWindow(), nullptr);
    EXPECT_TRUE(application->getWindow()->isOpen());
    EXPECT_EQ(application->getCurrentState(), STATE_NONE) << "the start state is built by the first frame";
    application->updateState();
    EXPECT_EQ(application->getCurrentState(), STATE_START);
    EXPECT_EQ(journal, std::vector<std::string>{"build start"});
}

TEST_F(ApplicationTest, BuildsAFullStarFieldOnTheBackgroundLayerOnRealTime)
{
    ASSERT_NE(starField, nullptr);
    EXPECT_EQ(512, starField->width);
    EXPECT_EQ(384, starField->height);
    EXPECT_EQ(70u, starField->particles.size());
    EXPECT_EQ(Screen::backgroundLayer, starField->layer);
    EXPECT_TRUE(starField->realTime) << "it moves on in menus over a frozen level";
}

TEST_F(ApplicationTest, EventsOfThePollAfterConstructionNeverReachTheNewState)
{
    application->updateState();
    application->handleEvent(keyPress()); // still the poll that the constructor blocked
    application->pollEvents(); // the poll ends: input flows again
    application->handleEvent(keyPress());
    EXPECT_EQ(journal, (std::vector<std::string>{"build start", "key start"}));
}

TEST_F(ApplicationTest, QueuedEventsFollowTheWindowsOwnAndAreBlockedLikeThem)
{
    application->updateState();
    application->queueEvent(keyPress());
    application->pollEvents(); // blocked by the new state's constructor
    application->queueEvent(keyPress());
    application->queueEvent(test::closeEvent());
    application->pollEvents();
    EXPECT_EQ(journal, (std::vector<std::string>{"build start", "key start"}));
    EXPECT_FALSE(application->getWindow()->isOpen()) << "the application's own handling applies too";
}

TEST_F(ApplicationTest, ScriptedControlsAndAFixedStepReachTheStateThroughItsFrames)
{
    restartOnShippedData(controlledStart);
    // Frames run states only while the window has the focus, so without the focus the journal
    // would stay empty.
    if (!application->getWindow()->hasFocus()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    test::FrameStepper stepper(input, test::FrameStepper::frameSamples);
    // One idle frame, two frames with Jump held, then one idle frame. The journal reads released,
    // pressed, "-" and released again, each with a step of 1/60 = 0.016667.
    stepper.run(test::script({
                    {1, test::holdNothing},
                    {2, test::holdJump   },
                    {1, test::holdNothing}
    }),
                [](int) { application->frame(); });
    EXPECT_EQ(journal,
              (std::vector<std::string>{"released 0.016667", "pressed 0.016667", "- 0.016667", "released 0.016667"}));
}

TEST_F(ApplicationTest, RequestsApplyOnceAndOnlyTheLast)
{
    application->updateState();
    application->setState(STATE_START); // itself: ignored
    application->updateState();
    application->setState(STATE_MENU);
    application->setState(STATE_CREDITS);
    EXPECT_EQ(application->getCurrentState(), STATE_START) << "nothing changes before the update";
    application->updateState();
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS);
    // Only the last request is applied, and start is destroyed before credits is built.
    EXPECT_EQ(journal, (std::vector<std::string>{"build start", "destroy start", "build credits"}))
        << "the old state is gone before the new one is built";
}

TEST_F(ApplicationTest, CloseRequestEndsTheLoopThroughTheNormalShutDown)
{
    application->handleEvent(test::closeEvent());
    application->frame();
    EXPECT_FALSE(application->isOpen());
}

// A logout, Ctrl+C or a closed terminal is a close request: the loop ends
// after the next frame, so the shut-down runs. A signal the game was started
// with ignored stays ignored.
TEST_F(ApplicationTest, AStopSignalEndsTheLoopAsACloseRequestDoes)
{
    // A handler of SIG_DFL, used to reset each signal to its default action.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // As a desktop or a terminal starts the game, whatever started the suite.
        sigaction(signal, &standard, nullptr);
        delete application;
        application = new Application();
        // install runs on a default disposition, so it takes the signal over.
        StopSignals::install();
        // The raised signal closes the window at the next frame, and the application reports
        // closed after the frame after that.
        raise(signal);
        application->frame();
        EXPECT_FALSE(application->getWindow()->isOpen());
        application->frame();
        EXPECT_FALSE(application->isOpen());
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << "a second one ends the game at once";
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, nullptr);
    StopSignals::install();
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "as under nohup";
    sigaction(SIGHUP, &standard, nullptr);
}

TEST_F(ApplicationTest, StartsOnTheShippedDataAndWritesTheSettingsAtShutDown)
{
    restartOnShippedData(recordingStates);
    application->frame();
    application->handleEvent(test::closeEvent());
    application->frame();
    ASSERT_FALSE(application->isOpen());
    delete application;
    application = nullptr;

    // The file is read after the delete, so what is checked is what the shut-down wrote.
    json_t* written = json_load_file("settings.json", 0, nullptr);
    ASSERT_NE(written, nullptr) << "closing the window ends in the normal shut-down";
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(written, "Window"), "Width")), 800);
    json_decref(written);
    const std::string log = test::readFile("log.txt");
    // Starting on the shipped data must log no error line.
    EXPECT_EQ(log.find("[ ERR  ]"), std::string::npos) << log;
}

TEST_F(ApplicationTest, AStateWithoutAClassLeavesNoState)
{
    // STATE_GAME has no row in recordingStates, so the update changes the current id but builds no
    // object.
    application->setState(STATE_GAME);
    application->updateState();
    EXPECT_EQ(application->getCurrentState(), STATE_GAME);
    EXPECT_EQ(application->getState(), nullptr);
    application->frame(); // a frame with no state skips the state's step
}

TEST_F(ApplicationTest, FocusedFramesRunTheStateAndApplyItsRequestsInTheNextFrame)
{
    Application::stateTable = startMovesToMenu;
    delete application;
    journal.clear();
    application = new Application();
    if (!application->getWindow()->hasFocus()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    // The first frame builds start and runs its frame, which asks for menu. The second frame
    // destroys start, builds menu and runs menu's frame.
    application->frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"build start", "frame start"}));
    application->frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"build start", "frame start", "destroy start", "build menu", "frame menu"}));
}

TEST_F(ApplicationTest, WithoutTheFocusRequestsApplyButNoStateFrameRuns)
{
    // A second window takes the focus away from the game's.
    sf::Window thief(sf::VideoMode(64, 48), "focus");
    if (application->getWindow()->hasFocus()) {
        GTEST_SKIP() << "the game's window kept the focus";
    }
    // Without the focus, frames still apply requests, since start is built and then replaced by
    // menu, but no frame entries appear.
    application->frame();
    application->setState(STATE_MENU);
    application->frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"build start", "destroy start", "build menu"}));
    EXPECT_TRUE(application->isOpen());
}
