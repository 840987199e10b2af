// A key held on the real keyboard, through the X server (xdotool), while the
// main menu's Redefine row waits: the window sends one press, however long
// the key is held, so the held Jump that started the wait binds nothing.
#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/input/Controls.h"
#include "core/input/InputNames.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/menu/MenuItemRebind.h"
#include "interface/panels/AchievementPopup.h"
#include "interface/states/StateMenu.h"
#include "support/FrameStepper.h"
#include "support/TestSupport.h"

#include <SFML/System/Clock.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace zev;

namespace {

// The main menu, counting the key presses the window sends it.
class CountingMenu : public StateMenu {
public:
    // Registers the menu the Application builds from the state table, so the fixture and the test
    // can reach it; the destructor clears it, so a null pointer means no CountingMenu is alive.
    CountingMenu() { shown = this; }
    ~CountingMenu() override { shown = nullptr; }

    void handleEvent(sf::Event event) override
    {
        // Counts every KeyPressed the window delivers before the menu sees it, so the count holds
        // whether or not the menu acted on the event.
        keyPresses += event.type == sf::Event::KeyPressed ? 1 : 0;
        StateMenu::handleEvent(event);
    }

    static inline CountingMenu* shown = nullptr;
    int keyPresses = 0;
};

// Swapped into Application in SetUp, so the start state is created as a CountingMenu.
const StateRow countingStates[] = {
    {STATE_START, createKind<CountingMenu, StateBase>},
    {otherKinds,           nullptr                        },
};

bool run(const std::string& command)
{
    // Only exit status zero counts as success, so a missing tool or a failing xdotool command
    // reads as false.
    return std::system(command.c_str()) == 0;
}

class KeyRepeatTest : public testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        // Real keys come from the X server through xdotool, so without the tool the test skips
        // instead of failing.
        if (!run("command -v xdotool >/dev/null 2>&1")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        scratch = std::make_unique<test::ScratchDir>("keyrepeat");
        test::copyGameData(test::shippedGameData);
        // Written into the scratch directory before the Application is constructed, so the new
        // Application reads it.
        test::writeFile("settings.json", R"({"Window": {"FrameRate": 0}})");
        // The previous table and popup maker are kept so TearDown can put them back for later
        // tests.
        previousStates = Application::stateTable;
        previousPopup = Application::createPopup;
        Application::stateTable = countingStates;
        Application::createPopup = createKind<AchievementPopup, PopupBase>;
        // The real keyboard: no scripted input.
        application = new Application();
        // Each frame() then advances the game by the same fixed step, however long the frame
        // really took.
        frameTimer->setFixedStep(test::FrameStepper::sixtieth);
        const unsigned long window = application->getWindow()->getSystemHandle();
        // Key events reach only the focused window; the result is ignored because the focus check
        // below decides.
        run("xdotool windowfocus --sync " + std::to_string(window));
        frame();
        frame();
        // Two frames come first so the focus change and the start state have been processed; a
        // missing focus or menu skips the test rather than failing it.
        if (!application->getWindow()->hasFocus() || CountingMenu::shown == nullptr) {
            GTEST_SKIP() << "the window did not get the focus";
        }
    }

    void TearDown() override
    {
        // Releases space even when a failed assertion ended the test between keydown and keyup, so
        // the key is not left held on the X server.
        run("xdotool keyup space");
        delete application;
        application = nullptr;
        Application::stateTable = previousStates;
        Application::createPopup = previousPopup;
        scratch.reset();
    }

    static void frame() { application->frame(); }

    // Frames for `seconds` of real time.
    static void runFor(float seconds)
    {
        sf::Clock clock;
        // Measured in real time, not frames, so the key stays held long enough for the X server's
        // autorepeat whatever the machine's speed.
        while (clock.getElapsedTime().asSeconds() < seconds) {
            frame();
        }
    }

    std::unique_ptr<test::ScratchDir> scratch;
    const StateRow* previousStates = nullptr;
    PopupMaker previousPopup = nullptr;
};

} // namespace

TEST_F(KeyRepeatTest, JumpHeldOnRedefineSendsOnePressAndBindsNothing)
{
    Menu* menu = CountingMenu::shown->menu;
    MenuItemFolder* keyboard = nullptr;
    // If several rows match the name, the last one wins.
    for (MenuItem* row : menu->rows) {
        if (row->hasName("UI.Menu.Options.Keyboard")) {
            keyboard = dynamic_cast<MenuItemFolder*>(row);
        }
    }
    ASSERT_NE(keyboard, nullptr);
    // The row after one row per action, which the test uses as Redefine.
    MenuItem* redefine = keyboard->children[ACTION_COUNT];
    // Opens the keyboard folder with Redefine highlighted, so the space press below activates it.
    menu->enterFolder(keyboard, redefine);
    frame();

    ASSERT_TRUE(run("xdotool keydown space"));
    runFor(1.0f);
    ASSERT_TRUE(run("xdotool keyup space"));
    runFor(0.1f);

    // The held second of space yields exactly one press: Redefine starts waiting for Up, and no
    // repeat is bound to Up or moves the wait on.
    EXPECT_EQ(CountingMenu::shown->keyPresses, 1);
    EXPECT_EQ(menu->binder, dynamic_cast<MenuItemBinder*>(redefine)) << "Redefine waits for Up";
    EXPECT_EQ(dynamic_cast<MenuItemRebind*>(redefine)->action, ACTION_UP);
    EXPECT_EQ(menu->controls->controls[ACTION_UP]->key, keyNone) << "Up shows \"...\"";
}
