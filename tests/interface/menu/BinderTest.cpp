// The binder rows inside a running application: window events queued into
// its poll, scripted keys and joysticks sampled by its frames.
#include "core/app/Application.h"
#include "core/app/Settings.h"
#include "core/app/StateBase.h"
#include "core/app/Style.h"
#include "core/input/Controls.h"
#include "core/media/SoundPlayer.h"
#include "core/util/JsonTree.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemControl.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/menu/MenuItemRebind.h"
#include "interface/menu/MenuItemReset.h"
#include "support/Events.h"
#include "support/ScriptedInput.h"
#include "support/TestSupport.h"

#include <SFML/Window/Joystick.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zev;

namespace {

// The keyboard folder is added first, so it is child 0 of the root and the gamepad folder is child
// 1, as device() relies on.
const char* const keyboardFolder = "UI.Menu.Options.Keyboard";
const char* const gamepadFolder = "UI.Menu.Options.Gamepad";
// Each device's folder: six Control rows, Redefine, Reset, Back.
const int rebindRow = ACTION_COUNT;
// Rows follow the ACTION_COUNT Control rows. Back comes after Reset and is not added by addDevice.
const int resetRow = ACTION_COUNT + 1;
const int backRow = ACTION_COUNT + 2;

// The options' Controls folder alone, as the state on screen.
class BinderState : public StateBase {
public:
    // The constructor builds the root Controls folder with both device folders. It stores itself
    // in shown so the fixture can reach the menu.
    BinderState()
        : menu(new Menu(nullptr, nullptr, &style->menu))
    {
        shown = this;
        menu->setPosition(sf::Vector2f(150.0f, 10.0f));
        menu->setOuterWidth(500.0f);
        menu->setHeight(580.0f);
        menu->createRoot("UI.Menu.Options.Controls");
        addDevice(keyboardFolder, true);
        addDevice(gamepadFolder, false);
        menu->finalize(nullptr);
        // The next poll is blocked, which is why SetUp steps a second frame before it uses the
        // menu.
        application->blockInput();
    }
    ~BinderState() override
    {
        // shown is cleared with the menu, so no pointer to a deleted state is left behind.
        delete menu;
        shown = nullptr;
    }
    void frame() override
    {
        menu->update();
        menu->draw();
    }
    void handleEvent(sf::Event event) override { menu->handleEvent(event); }

    static BinderState* shown;
    Menu* menu;

private:
    void addDevice(const char* folder, bool keyboard)
    {
        menu->addItem("UI.Menu.Options.Controls", new MenuItemFolder(menu, folder));
        for (int action = 0; action < ACTION_COUNT; ++action) {
            menu->addItem(folder, new MenuItemControl(menu, action, keyboard));
        }
        menu->addItem(folder, new MenuItemRebind(menu, "UI.Menu.Options.Redefine", keyboard));
        // The Reset row gets 1 for the keyboard folder and 0 for the gamepad folder.
        menu->addItem(folder, new MenuItemReset(menu, "UI.Menu.Options.Reset", keyboard ? 1 : 0));
    }
};

BinderState* BinderState::shown = nullptr;

// The start state builds a BinderState, and the otherKinds row has no creator.
const StateRow binderStates[] = {
    {STATE_START, createKind<BinderState, StateBase>},
    {otherKinds,           nullptr                       },
};

// What an input is, for the table: a key, a joystick button or an axis position.
struct Input {
    // code is a key code, a joystick button index or an sf::Joystick::Axis. position is used only
    // for an axis.
    enum Kind { key, button, axis } kind;
    int code;
    float position;
};

Input keyInput(sf::Keyboard::Key key)
{
    return {Input::key, key, 0.0f};
}

Input buttonInput(int button)
{
    return {Input::button, button, 0.0f};
}

Input axisInput(sf::Joystick::Axis axis, float position)
{
    return {Input::axis, axis, position};
}

// The binding an input gives.
int codeOf(const Input& input)
{
    // A key's binding is its key code, and a button's binding is joystickButtonBase plus its
    // index, so button 20 gives joystickButtonBase + 20. An axis goes through Joysticks::axisInput
    // with its position.
    switch (input.kind) {
    case Input::key:
        return input.code;
    case Input::button:
        return joystickButtonBase + input.code;
    case Input::axis:
        break;
    }
    return Joysticks::axisInput(input.code, input.position);
}

// The input that gives a binding.
Input inputOf(int code, bool keyboard)
{
    // inputOf undoes codeOf for the codes this test uses.
    if (keyboard) {
        return keyInput(static_cast<sf::Keyboard::Key>(code));
    }
    if (code >= joystickButtonBase) {
        return buttonInput(code - joystickButtonBase);
    }
    // Axis bindings below the button base are read as axis = code / 2, with an even code meaning
    // the negative side. For example, code 5 gives axis 2 at +100.
    return axisInput(static_cast<sf::Joystick::Axis>(code / 2), code % 2 == 0 ? -100.0f : 100.0f);
}

// What a binder of the device refuses: the other device, another action's
// input (`taken`), a key of no name or an axis short of half way.
std::vector<Input> refusedInputs(bool keyboard, int taken)
{
    std::vector<Input> inputs;
    // The other device's input is button 20 for a keyboard binder and F9 for a joystick binder.
    inputs.push_back(keyboard ? buttonInput(20) : keyInput(sf::Keyboard::F9));
    inputs.push_back(inputOf(taken, keyboard));
    // An axis at 49 lies under the 50 that the accepted axis cases use, so it must be refused as
    // short of half way.
    inputs.push_back(keyboard ? keyInput(sf::Keyboard::Unknown) : axisInput(sf::Joystick::R, 49.0f));
    return inputs;
}

// eventOf builds the window event that matches the input, which the binder receives through the
// queued poll.
sf::Event eventOf(const Input& input)
{
    switch (input.kind) {
    case Input::key:
        return test::keyEvent(static_cast<sf::Keyboard::Key>(input.code));
    case Input::button:
        return test::joystickButtonEvent(static_cast<unsigned>(input.code));
    case Input::axis:
        break;
    }
    return test::joystickMoveEvent(static_cast<sf::Joystick::Axis>(input.code), input.position);
}

class BinderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        scratch = std::make_unique<test::ScratchDir>("binder");
        test::copyGameData(test::shippedGameData);
        // Frames as fast as they come: the test steps them itself.
        test::writeFile("settings.json", R"({"Window": {"FrameRate": 0}})");
        // The state table is saved so that TearDown can restore it for other tests.
        previousStates = Application::stateTable;
        Application::stateTable = binderStates;
        application = new Application();
        // A skip in SetUp still runs TearDown, so the application and the state table are put back
        // even then.
        if (!application->getWindow()->hasFocus()) {
            GTEST_SKIP() << "the window did not get the focus";
        }
        // Joystick 0 is connected before the first frame, so the application's joysticks see it
        // from the start.
        input.connect(0);
        frame(); // builds the state, which blocks the next poll
        frame();
        menu = BinderState::shown->menu;
    }

    void TearDown() override
    {
        // The application goes first, while the state table it was built with is still installed
        // and the scratch directory still exists.
        delete application;
        application = nullptr;
        Application::stateTable = previousStates;
        scratch.reset();
    }

    static void frame() { application->frame(); }

    // The event reaches the menu in the next frame's poll.
    static void send(const sf::Event& event)
    {
        // The queued event is handled in the poll of the frame that follows it here.
        application->queueEvent(event);
        frame();
    }

    // Presses and lets go of a device input: the controls see it held for one frame.
    void press(const Input& what, bool withEvent = true)
    {
        // The input is held for one frame and released the next, so the controls see a press and
        // then a release. withEvent false leaves the input to the controls' sampling only, and the
        // binder gets no event.
        hold(what);
        if (withEvent) {
            application->queueEvent(eventOf(what));
        }
        frame();
        input.releaseAll();
        frame();
    }

    void redefine(bool keyboard, const std::vector<Input>& inputs);

    void hold(const Input& what)
    {
        switch (what.kind) {
        case Input::key:
            input.holdKey(what.code);
            break;
        case Input::button:
            input.holdButton(0, what.code);
            break;
        case Input::axis:
            input.setAxis(0, what.code, what.position);
            break;
        }
    }

    // Jump, through whatever it is bound to now.
    void accept()
    {
        // holdActions takes the current bindings from controls, so Jump still works after it has
        // been rebound. The two frames give a press and a release.
        input.holdActions(test::holdJump, *controls);
        frame();
        input.releaseAll();
        frame();
    }

    MenuItemFolder* device(bool keyboard) const
    {
        return static_cast<MenuItemFolder*>(menu->root->children[keyboard ? 0 : 1]);
    }

    void open(bool keyboard, int row)
    {
        // Enters the device's folder, then highlights the row; the row indices are the actions for
        // Control rows.
        menu->enterFolder(device(keyboard), nullptr);
        menu->select(row);
    }

    static int binding(const Controls& of, int action, bool keyboard)
    {
        return keyboard ? of.controls[action]->key : of.controls[action]->joystick;
    }

    static std::string setting(int action, bool keyboard)
    {
        // Reads Control.<Action>.Key or .Joy from the settings tree, and gives "" when the value
        // is missing or not a string.
        const json_t* value = json_object_get_branchf(settings->node, "Control.%s.%s",
                                                      enumToName(action, ControlAction), keyboard ? "Key" : "Joy");
        return json_string_value(value) != nullptr ? json_string_value(value) : "";
    }

    static std::string name(int code, bool keyboard)
    {
        // Gives "" for a code with no name.
        const char* text = enumToName(code, keyboard ? KeyNames : JoystickInputNames);
        return text != nullptr ? text : "";
    }

    sf::Event clickRow(int row, sf::Mouse::Button button = sf::Mouse::Left) const
    {
        // x 300 lies inside the menu, which spans 150 to 650, and y is the middle of the row.
        return test::mouseButtonEvent(button, 300, static_cast<int>(menu->rowY(row) + menu->rowHeight / 2.0f));
    }

    sf::Event hoverRow(int row) const
    {
        return test::mouseMoveEvent(300, static_cast<int>(menu->rowY(row) + menu->rowHeight / 2.0f));
    }

    // Before the application: its joysticks and controls read it.
    test::ScriptedInput input;
    std::unique_ptr<test::ScratchDir> scratch;
    const StateRow* previousStates = nullptr;
    Menu* menu = nullptr;
};

} // namespace

TEST_F(BinderTest, EachActionBindsOnItsDeviceAndRefusesWhatIsNotFree)
{
    struct Case {
        bool keyboard;
        int action;
        Input::Kind kind;
        int code;
        float position;
    };
    // Keys F1 to F6 and joystick buttons are accepted. Axes are tried at exactly ±50, which binds,
    // although 50 is not yet enough to hold the control.
    const Case cases[] = {
        {true,  ACTION_UP,    Input::key,    sf::Keyboard::F1, 0.0f  },
        {true,  ACTION_DOWN,  Input::key,    sf::Keyboard::F2, 0.0f  },
        {true,  ACTION_LEFT,  Input::key,    sf::Keyboard::F3, 0.0f  },
        {true,  ACTION_RIGHT, Input::key,    sf::Keyboard::F4, 0.0f  },
        {true,  ACTION_JUMP,  Input::key,    sf::Keyboard::F5, 0.0f  },
        {true,  ACTION_MENU,  Input::key,    sf::Keyboard::F6, 0.0f  },
        {false, ACTION_UP,    Input::button, 10,               0.0f  },
        {false, ACTION_DOWN,  Input::axis,   sf::Joystick::Z,  50.0f },
        {false, ACTION_LEFT,  Input::button, 12,               0.0f  },
        {false, ACTION_RIGHT, Input::axis,   sf::Joystick::U,  50.0f },
        {false, ACTION_JUMP,  Input::button, 14,               0.0f  },
        {false, ACTION_MENU,  Input::axis,   sf::Joystick::V,  -50.0f},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.keyboard ? "keyboard " : "joystick ") + enumToName(c.action, ControlAction);
        SCOPED_TRACE(what);
        const Input accepted = {c.kind, c.code, c.position};
        open(c.keyboard, c.action);
        // The old binding is kept so that it can be shown dead after the rebind.
        const int before = binding(*controls, c.action, c.keyboard);
        const std::string saved = setting(c.action, c.keyboard);
        accept();
        // Accepting the row sets menu->binder to that row's binder, which the refused inputs must
        // leave in place.
        ASSERT_NE(menu->binder, nullptr) << "accepting the row starts its wait";
        EXPECT_EQ(binding(*menu->controls, c.action, c.keyboard), c.keyboard ? keyNone : joystickInputNone)
            << "the row shows \"...\" while it waits";

        // Refused: the other device, another action's input, a key of no name, an axis short of half way.
        const int other = (c.action + 1) % ACTION_COUNT;
        const int taken = binding(*menu->controls, other, c.keyboard);
        for (const Input& input : refusedInputs(c.keyboard, taken)) {
            send(eventOf(input));
            EXPECT_EQ(menu->binder, dynamic_cast<MenuItemBinder*>(menu->current->children[c.action]))
                << "still waiting";
        }
        // A refused input changes nothing in the settings.
        EXPECT_EQ(setting(c.action, c.keyboard), saved);

        // The input is held before its event, so it is still down when the bind happens.
        hold(accepted);
        send(eventOf(accepted));
        EXPECT_EQ(menu->binder, nullptr) << "bound";
        const int code = codeOf(accepted);
        EXPECT_EQ(setting(c.action, c.keyboard), name(code, c.keyboard)) << "saved to the settings";
        EXPECT_EQ(binding(*controls, c.action, c.keyboard), code) << "the game's controls reloaded";

        // The new input counts only after a release; an axis only beyond half way; the old one is dead.
        const Control& control = *controls->controls[c.action];
        // The control does not fire while the input is held through the bind. It must be released
        // first.
        frame();
        EXPECT_FALSE(control.pressed) << "held through the bind: it must be let go first";
        input.releaseAll();
        frame();
        // The axis is held at 50 first, which does not count as down, then moved to ±51, which
        // does.
        if (accepted.kind == Input::axis) {
            hold(accepted);
            frame();
            EXPECT_FALSE(control.down) << "an axis at 50 is not held";
            input.setAxis(0, accepted.code, accepted.position > 0.0f ? 51.0f : -51.0f);
        } else {
            hold(accepted);
        }
        frame();
        EXPECT_TRUE(control.pressed) << "the new input drives the game";
        input.releaseAll();
        frame();
        // Only keys are tried here: holding the old key must leave the control up.
        if (c.keyboard) {
            input.holdKey(before);
            frame();
            EXPECT_FALSE(control.down) << "the old key is dead";
            input.releaseAll();
            frame();
        }

        // Cancelling a new wait brings the saved binding back.
        open(c.keyboard, c.action);
        accept();
        send(clickRow(c.action));
        EXPECT_EQ(menu->binder, nullptr);
        EXPECT_EQ(binding(*menu->controls, c.action, c.keyboard), code) << "restored from the settings";
        EXPECT_EQ(menu->current, device(c.keyboard)) << "a click on the waiting row stays in the folder";
    }
}

TEST_F(BinderTest, AnActionTakesBackTheKeyItHadBefore)
{
    open(true, ACTION_MENU);
    accept();
    // Escape was Menu's saved key, so for Menu it is not refused as another action's input, and it
    // binds again.
    send(test::keyEvent(sf::Keyboard::Escape));
    EXPECT_EQ(menu->binder, nullptr);
    EXPECT_EQ(setting(ACTION_MENU, true), "ESC");
}

// Seven inputs, the third repeating the first.
void BinderTest::redefine(bool keyboard, const std::vector<Input>& inputs)
{
    // The other device's Jump binding is recorded before the run, so it can be shown unchanged
    // afterwards.
    const int otherDevice = binding(*controls, ACTION_JUMP, !keyboard);
    open(keyboard, rebindRow);
    accept();
    ASSERT_NE(menu->binder, nullptr);
    for (int action = 0; action < ACTION_COUNT; ++action) {
        // During a redefine, every row of the device shows "..." until its turn.
        EXPECT_EQ(name(binding(*menu->controls, action, keyboard), keyboard), "...");
    }
    send(eventOf(inputs[0]));
    send(eventOf(inputs[1]));
    send(eventOf(inputs[2]));
    auto* rebind = dynamic_cast<MenuItemRebind*>(menu->current->children[rebindRow]);
    // After two accepted inputs and one refused repeat, the next action to bind is still index 2.
    EXPECT_EQ(rebind->action, 2) << "the repeat was refused";
    for (size_t i = 3; i < inputs.size(); ++i) {
        send(eventOf(inputs[i]));
    }
    EXPECT_EQ(menu->binder, nullptr);
    // Maps each action to its input, skipping index 2, the refused repeat: actions 0 and 1 take
    // inputs 0 and 1, and action 2 takes input 3.
    const int given[] = {0, 1, 3, 4, 5, 6};
    for (int action = 0; action < ACTION_COUNT; ++action) {
        const int code = codeOf(inputs[given[action]]);
        EXPECT_EQ(setting(action, keyboard), name(code, keyboard));
        EXPECT_EQ(binding(*controls, action, keyboard), code);
    }
    EXPECT_EQ(binding(*controls, ACTION_JUMP, !keyboard), otherDevice) << "the other device is untouched";
}

TEST_F(BinderTest, RedefineBindsAllSixInTurnAndRefusesRepeats)
{
    const Input f1 = keyInput(sf::Keyboard::F1);
    redefine(true,
             {f1, keyInput(sf::Keyboard::F2), f1, keyInput(sf::Keyboard::F3), keyInput(sf::Keyboard::F4),
              keyInput(sf::Keyboard::F5), keyInput(sf::Keyboard::F6)});
    const Input b21 = buttonInput(20);
    // The joystick run mixes buttons with axis Z at 80, and repeats its first button third.
    redefine(false,
             {b21, axisInput(sf::Joystick::Z, 80.0f), b21, buttonInput(21), buttonInput(22), buttonInput(23),
              buttonInput(24)});
}

TEST_F(BinderTest, RedefineDropsTheRestOfThePollThatStartsIt)
{
    // Started by Jump in a frame: the next poll is dropped.
    open(true, rebindRow);
    // Jump held for one frame starts the redefine. The poll of the next frame is dropped, so F1 is
    // lost and F2 binds Up.
    input.holdActions(test::holdJump, *controls);
    frame();
    input.releaseAll();
    send(test::keyEvent(sf::Keyboard::F1));
    send(test::keyEvent(sf::Keyboard::F2));
    EXPECT_EQ(name(menu->controls->controls[ACTION_UP]->key, true), "F2");
    // Clicking Back ends the redefine before the second case starts.
    send(clickRow(backRow));
    ASSERT_EQ(menu->binder, nullptr);

    // Started by a click inside the poll: the rest of that poll is dropped.
    open(true, rebindRow);
    // The click and F3 share one poll, and F3 comes after the click, so it is dropped. F4 binds
    // Up, which leaves the redefine waiting on action 1.
    application->queueEvent(clickRow(rebindRow));
    application->queueEvent(test::keyEvent(sf::Keyboard::F3));
    frame();
    send(test::keyEvent(sf::Keyboard::F4));
    EXPECT_EQ(name(menu->controls->controls[ACTION_UP]->key, true), "F4");
    auto* rebind = dynamic_cast<MenuItemRebind*>(menu->current->children[rebindRow]);
    EXPECT_EQ(rebind->action, 1);
}

TEST_F(BinderTest, RedefineCancelledAfterThreeLeavesTheDeviceAsItWas)
{
    // The keyboard bindings are taken from the settings before the three inputs, to compare after
    // the cancel.
    const std::string before[] = {setting(0, true), setting(1, true), setting(2, true),
                                  setting(3, true), setting(4, true), setting(5, true)};
    open(true, rebindRow);
    accept();
    send(test::keyEvent(sf::Keyboard::F1));
    send(test::keyEvent(sf::Keyboard::F2));
    send(test::keyEvent(sf::Keyboard::F3));
    send(clickRow(backRow)); // Back cancels the wait and leaves the folder
    EXPECT_EQ(menu->binder, nullptr);
    EXPECT_EQ(menu->current, menu->root);
    for (int action = 0; action < ACTION_COUNT; ++action) {
        EXPECT_EQ(setting(action, true), before[action]);
        // The menu's own controls copy shows the old keys again, not only the settings.
        EXPECT_EQ(name(menu->controls->controls[action]->key, true), before[action]) << "the copy is restored";
    }
}

TEST_F(BinderTest, ResetPutsBackOneDevicesDefaultsOnly)
{
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "joystick");
        // Up is moved away from its defaults on both devices: key F1 and joystick button 9 (named
        // "B 10"). The menu's copy is then reloaded to match.
        settings->setKey(ACTION_UP, sf::Keyboard::F1);
        settings->setJoystickInput(ACTION_UP, joystickButtonBase + 9);
        menu->controls->load();
        open(keyboard, resetRow);
        accept();
        // Resetting one device puts back only that device's default, UP or "Y -". The other device
        // keeps F1 or "B 10".
        EXPECT_EQ(setting(ACTION_UP, true), keyboard ? "UP" : "F1");
        EXPECT_EQ(setting(ACTION_UP, false), keyboard ? "B 10" : "Y -");
        EXPECT_EQ(name(binding(*controls, ACTION_UP, keyboard), keyboard), keyboard ? "UP" : "Y -");
        EXPECT_EQ(name(binding(*menu->controls, ACTION_UP, !keyboard), !keyboard), keyboard ? "B 10" : "F1");
    }
}

TEST_F(BinderTest, OnlyTheOtherDevicesMenuCancelsAWait)
{
    const Input menuKey = keyInput(sf::Keyboard::Escape);
    const Input menuButton = buttonInput(7); // "B 08"
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard binder" : "joystick binder");
        open(keyboard, ACTION_UP);
        accept();
        // This device's Menu comes as an event to the binder, which refuses it: it is Menu's.
        press(keyboard ? menuKey : menuButton);
        EXPECT_NE(menu->binder, nullptr);
        // Directions held through the controls do not move the highlight while a binder waits.
        for (test::HeldActions held : {test::holdUp, test::holdDown, test::holdLeft, test::holdRight}) {
            input.holdActions(held, *controls);
            frame();
            input.releaseAll();
            frame();
        }
        EXPECT_EQ(menu->selected, ACTION_UP) << "no navigation while waiting";
        EXPECT_EQ(menu->current, device(keyboard));
        // The other device's Menu is pressed with no event, so only the controls see it, and that
        // cancels the wait.
        press(keyboard ? menuButton : menuKey, false);
        EXPECT_EQ(menu->binder, nullptr) << "the other device's Menu cancels";
        // The cancelled binder restores Up's default binding for its device.
        EXPECT_EQ(name(binding(*menu->controls, ACTION_UP, keyboard), keyboard), keyboard ? "UP" : "Y -");
        EXPECT_EQ(menu->current, device(keyboard)) << "and leaves no folder";
    }
}

TEST_F(BinderTest, WhileWaitingTheMouseReachesOnlyTheWaitingRowAndBack)
{
    open(true, ACTION_LEFT);
    accept();
    // Hovering another Control row leaves the highlight on the waiting row.
    send(hoverRow(ACTION_JUMP));
    EXPECT_EQ(menu->selected, ACTION_LEFT) << "another row cannot be highlighted";
    send(hoverRow(backRow));
    EXPECT_EQ(menu->selected, backRow) << "Back can";
    send(hoverRow(ACTION_LEFT));
    EXPECT_EQ(menu->selected, ACTION_LEFT);
    // A right click on Reset neither cancels the wait nor runs Reset.
    send(clickRow(resetRow, sf::Mouse::Right));
    EXPECT_NE(menu->binder, nullptr) << "a right click elsewhere does nothing";
    // A left click on Reset goes to the waiting row, which cancels. Up keeps "UP" and Left keeps
    // "LEFT".
    send(clickRow(resetRow));
    EXPECT_EQ(menu->binder, nullptr) << "a left click elsewhere reaches the waiting row, which gives up";
    EXPECT_EQ(setting(ACTION_UP, true), "UP") << "and Reset did not run";
    EXPECT_EQ(name(menu->controls->controls[ACTION_LEFT]->key, true), "LEFT");
}

TEST_F(BinderTest, ANewKeyMovesTheMenuAfterItsReleaseAndReachesSettingsJson)
{
    open(true, ACTION_DOWN);
    accept();
    // F2 is held before its event, so the control sees it held through the bind.
    hold(keyInput(sf::Keyboard::F2));
    send(test::keyEvent(sf::Keyboard::F2));
    ASSERT_EQ(menu->binder, nullptr);
    // A frame with F2 still held does not move the highlight.
    frame();
    EXPECT_EQ(menu->selected, ACTION_DOWN) << "held through the bind: no move";
    input.releaseAll();
    frame();
    // Pressing F2 without an event reaches only the controls, which now move the highlight down
    // one row.
    press(keyInput(sf::Keyboard::F2), false);
    EXPECT_EQ(menu->selected, ACTION_DOWN + 1) << "the new key moves the highlight";
    // The old Down key no longer moves the highlight.
    press(keyInput(sf::Keyboard::Down), false);
    EXPECT_EQ(menu->selected, ACTION_DOWN + 1) << "the old one does nothing";

    // Deleting the application leaves settings.json holding the new Down key while Up keeps its
    // default.
    delete application;
    application = nullptr;
    json_t* saved = json_load_file("settings.json", 0, nullptr);
    EXPECT_STREQ(json_string_value(json_object_get_branch(saved, "Control.Down.Key")), "F2");
    EXPECT_STREQ(json_string_value(json_object_get_branch(saved, "Control.Up.Key")), "UP");
    json_decref(saved);
}
