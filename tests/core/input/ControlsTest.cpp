/*
 * Tests the tables of input names, the joystick input codes, the edge states of one Control, and
 * the way Controls binds keys and joystick inputs from the settings and saves them.
 * ControlsFixture starts only the settings and joystick services over its own JSON tree and drives
 * a scripted keyboard and joysticks. Controls reads its bindings when it is built. Each update()
 * reads every binding into its Control's down, pressed and released flags, and save() writes the
 * names back into the settings.
 */
#include "core/input/Controls.h"

#include "core/app/Settings.h"
#include "core/input/InputNames.h"
#include "core/input/Joysticks.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace zev;

namespace {

// Counts rows up to the first row with a null name, so each table must end with such a row.
int tableRows(const EnumEntry* table)
{
    int rows = 0;
    while (table[rows].name != nullptr) {
        ++rows;
    }
    return rows;
}

// Settings and joysticks for a Controls, over a scripted keyboard and joysticks.
class ControlsFixture : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        // Menu's key name is not in the key table and Menu has no Joy member, which
        // LoadsBindingsFromTheSettings reads as code 0 for both.
        tree = json_loads(R"({"Settings": {"Control": {
            "Up": {"Key": "UP", "Joy": "Y -"},
            "Down": {"Key": "DOWN", "Joy": "Y +"},
            "Left": {"Key": "LEFT", "Joy": "X -"},
            "Right": {"Key": "RIGHT", "Joy": "X +"},
            "Jump": {"Key": "Z", "Joy": "B 01"},
            "Menu": {"Key": "NOWHERE"}}}})",
                          0, nullptr);
        // Only settings and joysticks are started, and they read this tree, so Controls finds its
        // bindings under Settings.Control.
        services.start(test::only({test::SERVICE_SETTINGS, test::SERVICE_JOYSTICKS}).tree(tree));
    }

    void TearDown() override
    {
        LogCapture::TearDown();
        json_decref(tree);
    }

    // The scripted input that the tests drive with holdKey, holdButton, connect and setAxis in
    // place of real devices.
    test::ScriptedInput input;
    json_t* tree = nullptr;
};

} // namespace

TEST(InputNames, KeyTableFollowsTheKeyboardLibrary)
{
    // Rows 0 to 100 hold codes equal to their index. The name "..." stands for
    // sf::Keyboard::Unknown.
    EXPECT_EQ(tableRows(KeyNames), 102);
    for (int code = 0; code <= 100; ++code) {
        EXPECT_EQ(KeyNames[code].value, code);
    }
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"A",     sf::Keyboard::A        },
        {"Z",     sf::Keyboard::Z        },
        {"0",     sf::Keyboard::Num0     },
        {"ESC",   sf::Keyboard::Escape   },
        {"R-WIN", sf::Keyboard::RSystem  },
        {"\\",    sf::Keyboard::Backslash},
        {"-",     sf::Keyboard::Hyphen   },
        {"SPACE", sf::Keyboard::Space    },
        {"NUM/",  sf::Keyboard::Divide   },
        {"DOWN",  sf::Keyboard::Down     },
        {"NUM9",  sf::Keyboard::Numpad9  },
        {"F15",   sf::Keyboard::F15      },
        {"PAUSE", sf::Keyboard::Pause    },
        {"...",   sf::Keyboard::Unknown  },
 // Unknown and empty names read as "A", like a missing one.
        {"HYPER", 0                      },
        {"",      0                      },
        {nullptr, 0                      },
    };
    for (const Case& c : cases) {
        // enumFromName gives 0 for any name it does not find, the code of "A".
        EXPECT_EQ(enumFromName(c.name, KeyNames), c.code) << (c.name ? c.name : "(none)");
    }
    // A code past the table's last key has no name.
    EXPECT_EQ(enumToName(sf::Keyboard::KeyCount, KeyNames), nullptr);
}

TEST(InputNames, JoystickAndActionTables)
{
    // Codes 0 to 15 are axis sides, at twice the axis for minus and one more for plus, so "R -" is
    // 2 * 3 = 6. Buttons "B 01" to "B 32" are codes 16 to 47, and "..." is 48.
    EXPECT_EQ(tableRows(JoystickInputNames), 49);
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"X -",    0 },
        {"X +",    1 },
        {"R -",    6 },
        {"PovY +", 15},
        {"B 01",   16},
        {"B 10",   25},
        {"B 32",   47},
        {"...",    48},
        {"B 33",   0 },
        {"",       0 },
        {nullptr,  0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enumFromName(c.name, JoystickInputNames), c.code) << (c.name ? c.name : "(none)");
    }
    EXPECT_EQ(2 * sf::Joystick::PovX, enumFromName("PovX -", JoystickInputNames));

    const char* actions[] = {"Up", "Down", "Left", "Right", "Jump", "Menu"};
    // ControlAction names follow the action indexes.
    for (int i = 0; i < ACTION_COUNT; ++i) {
        EXPECT_STREQ(enumToName(i, ControlAction), actions[i]);
    }
}

TEST(Joysticks, InputCodesAndThreshold)
{
    struct Case {
        int axis;
        float position;
        int code;
    };
    // A position of 50 or more binds, so 50 gives plus code 1 and -50 gives minus code 0, while
    // 49.9 gives 48. Axis 7 maps to 14 and 15; axes 8 and -1 give 48.
    const Case cases[] = {
        {0,  50.f,   1 },
        {0,  -50.f,  0 },
        {0,  49.9f,  48},
        {0,  -49.9f, 48},
        {0,  51.f,   1 },
        {3,  -60.f,  6 },
        {7,  -100.f, 14},
        {7,  100.f,  15},
        {8,  60.f,   48},
        {-1, 60.f,   48},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joysticks::axisInput(c.axis, c.position), c.code) << c.axis << " at " << c.position;
    }
    // buttonInput adds 16 for buttons 0 to 31, so 31 gives 47, and any other button gives 48.
    EXPECT_EQ(Joysticks::buttonInput(0), 16);
    EXPECT_EQ(Joysticks::buttonInput(31), 47);
    EXPECT_EQ(Joysticks::buttonInput(32), 48);
    EXPECT_EQ(Joysticks::buttonInput(-1), 48);

    // 50 binds but is not held; beyond it counts, on its own side only.
    EXPECT_FALSE(Joysticks::isPushed(50.f, 1));
    EXPECT_FALSE(Joysticks::isPushed(-50.f, -1));
    EXPECT_TRUE(Joysticks::isPushed(51.f, 1));
    EXPECT_TRUE(Joysticks::isPushed(-60.f, -1));
    EXPECT_FALSE(Joysticks::isPushed(-60.f, 1));
}

TEST(Joysticks, NothingIsActiveWithoutAJoystick)
{
    // A new Joysticks marks every slot disconnected.
    Joysticks sticks;
    for (bool on : sticks.connected) {
        EXPECT_FALSE(on);
    }
    // A slot marked connected that the platform has no device for reads as centred.
    sticks.setConnected(3, true);
    sticks.setConnected(8, true);
    sticks.setConnected(-1, true);
    EXPECT_TRUE(sticks.connected[3]);
    // Codes inside and outside the table, axis sides and buttons all read as inactive while no
    // device exists.
    for (int code : {-1, 0, 1, 15, 16, 47, 48, 49, 1000}) {
        EXPECT_FALSE(sticks.isActive(code)) << code;
    }
    EXPECT_FALSE(sticks.isAxis(9, 1));
    EXPECT_FALSE(sticks.isButton(32));
}

TEST_F(ControlsFixture, JoystickCodesFireOnWhicheverConnectedJoystickGivesThem)
{
    struct Case {
        int joystick;
        bool connected;
        int axis;
        float position;
        int code;
        bool active;
    };
    // Joystick 3 at -60 on axis 1 gives code 2, which is active. At -50 it binds but is not
    // pushed, and the plus code 3 stays off. Axis 7 at 51 gives 15, and a disconnected joystick
    // gives nothing.
    const Case cases[] = {
        {3, true,  1, -60.f, 2,  true },
        {3, true,  1, -50.f, 2,  false},
        {3, true,  1, -60.f, 3,  false},
        {7, true,  7, 51.f,  15, true },
        {5, false, 0, -90.f, 0,  false},
    };
    for (const Case& c : cases) {
        // Every joystick is disconnected and every input released before each case, so only that
        // case's joystick can fire.
        input.releaseAll();
        for (int id = 0; id < Joysticks::count; ++id) {
            input.connect(id, false);
        }
        input.connect(c.joystick, c.connected);
        input.setAxis(c.joystick, c.axis, c.position);
        EXPECT_EQ(joysticks->isActive(c.code), c.active) << c.joystick << " axis " << c.axis << " at " << c.position;
    }
    input.connect(6);
    input.holdButton(6, 9);
    EXPECT_TRUE(joysticks->isActive(Joysticks::buttonInput(9)));
    // The button is still held, so the input goes inactive only because this slot is no longer
    // connected.
    joysticks->setConnected(6, false);
    EXPECT_FALSE(joysticks->isActive(Joysticks::buttonInput(9))) << "a disconnected joystick is not read";
}

TEST_F(ControlsFixture, TheKeyAndTheJoystickBindingBothHoldAControl)
{
    Controls controls;
    // Jump is bound to Z and to "B 01", which is button 0.
    Control& jump = *controls.controls[ACTION_JUMP];
    // The first update clears the held state that a new control starts in, so holding Z next gives
    // a press edge.
    controls.update();
    input.holdKey(sf::Keyboard::Z);
    controls.update();
    EXPECT_TRUE(jump.pressed);
    input.connect(0);
    input.holdButton(0, 0);
    input.holdKey(sf::Keyboard::Z, false);
    controls.update();
    EXPECT_TRUE(jump.down) << "the button holds it on";
    // Switching from the key to the button keeps the control down without a new press edge.
    EXPECT_FALSE(jump.pressed);
    input.holdButton(0, 0, false);
    controls.update();
    EXPECT_TRUE(jump.released);
}

TEST(Control, PressedAndReleasedEdgesOverFrames)
{
    struct Frame {
        bool held, pressed, released;
    };
    // A new control counts as held, so an idle binding releases once first.
    const Frame frames[] = {
        {false, false, true },
        {false, false, false},
        {true,  true,  false},
        {true,  false, false},
        {false, false, true },
        {true,  true,  false},
        {false, false, true },
    };
    Control control;
    int n = 0;
    for (const Frame& f : frames) {
        control.updateHeld(f.held);
        EXPECT_EQ(control.pressed, f.pressed) << "frame " << n;
        EXPECT_EQ(control.released, f.released) << "frame " << n;
        EXPECT_EQ(control.down, f.held) << "frame " << n;
        ++n;
    }
}

TEST(Control, HeldThroughAResetMustBeLetGoFirst)
{
    Control jump;
    jump.updateHeld(false);
    jump.updateHeld(true);
    ASSERT_TRUE(jump.pressed);

    // reset() marks the control held and clears its edges, so an input held through it gives
    // neither press nor release.
    jump.reset();
    EXPECT_FALSE(jump.pressed);
    jump.updateHeld(true);
    EXPECT_FALSE(jump.pressed);
    EXPECT_FALSE(jump.released);
    jump.updateHeld(true);
    EXPECT_FALSE(jump.pressed);
    jump.updateHeld(false);
    // The input must be let go once, giving a release, before the next hold counts as a press.
    EXPECT_TRUE(jump.released);
    jump.updateHeld(true);
    EXPECT_TRUE(jump.pressed);
}

TEST_F(ControlsFixture, LoadsBindingsFromTheSettings)
{
    Controls controls;
    EXPECT_EQ(controls.controls[ACTION_UP]->key, sf::Keyboard::Up);
    EXPECT_EQ(controls.controls[ACTION_JUMP]->key, sf::Keyboard::Z);
    EXPECT_EQ(controls.controls[ACTION_JUMP]->joystick, 16);
    // "X +" loads as code 1 and "B 01" as 16.
    EXPECT_EQ(controls.controls[ACTION_RIGHT]->joystick, 1);
    // A name that is no key, and a missing joystick binding, both read as code 0.
    EXPECT_EQ(controls.controls[ACTION_MENU]->key, 0);
    EXPECT_EQ(controls.controls[ACTION_MENU]->joystick, 0);
    // Every newly loaded control starts down and not pressed.
    for (Control* control : controls.controls) {
        EXPECT_TRUE(control->down);
        EXPECT_FALSE(control->pressed);
    }
}

TEST_F(ControlsFixture, IdleControlsReleaseOnceAfterAReset)
{
    Controls controls;
    // With true, every key binding becomes keyNone; with false, every joystick binding becomes
    // joystickInputNone.
    controls.unbindAll(true);
    for (Control* control : controls.controls) {
        EXPECT_EQ(control->key, keyNone);
    }
    // Only joystick bindings are left, and no joystick is connected.
    controls.update();
    for (Control* control : controls.controls) {
        EXPECT_TRUE(control->released);
        EXPECT_FALSE(control->down);
    }
    controls.update();
    for (Control* control : controls.controls) {
        EXPECT_FALSE(control->released);
    }
    controls.reset();
    // Reset puts every control back in the held state, so the next idle update releases each of
    // them once more.
    controls.update();
    for (Control* control : controls.controls) {
        EXPECT_TRUE(control->released);
    }
    controls.unbindAll(false);
    for (Control* control : controls.controls) {
        EXPECT_EQ(control->joystick, joystickInputNone);
    }
}

TEST_F(ControlsFixture, BindingRefusesDuplicatesAndNonInputs)
{
    Controls controls;
    const int left = controls.controls[ACTION_LEFT]->key;
    const int jump = controls.controls[ACTION_JUMP]->key;
    struct Case {
        int index, key;
        bool bound;
    };
    // A key used by another action, no key, KeyCount, 500 and an action index out of range are all
    // refused. Binding Jump's own key again succeeds.
    const Case keys[] = {
        {ACTION_JUMP,  left,                   false},
        {ACTION_JUMP,  keyNone,                false},
        {ACTION_JUMP,  sf::Keyboard::KeyCount, false},
        {ACTION_JUMP,  500,                    false},
        {-1,           sf::Keyboard::X,        false},
        {ACTION_COUNT, sf::Keyboard::X,        false},
        {ACTION_JUMP,  jump,                   true },
    };
    for (const Case& c : keys) {
        EXPECT_EQ(controls.bindKey(c.index, c.key), c.bound) << c.index << " " << c.key;
    }
    EXPECT_EQ(controls.controls[ACTION_LEFT]->key, left);
    EXPECT_EQ(controls.controls[ACTION_JUMP]->key, jump);

    const int right = controls.controls[ACTION_RIGHT]->joystick;
    // The joystick code of another action, no input and 49, one past the table, are all refused,
    // and the old bindings stay.
    EXPECT_FALSE(controls.bindJoystick(ACTION_JUMP, right));
    EXPECT_FALSE(controls.bindJoystick(ACTION_JUMP, joystickInputNone));
    EXPECT_FALSE(controls.bindJoystick(ACTION_JUMP, 49));
    EXPECT_EQ(controls.controls[ACTION_JUMP]->joystick, 16);
    EXPECT_EQ(controls.controls[ACTION_RIGHT]->joystick, right);
}

TEST_F(ControlsFixture, BindingResetsAllControlsAndSaves)
{
    Controls controls;
    controls.unbindAll(true);
    controls.update();
    ASSERT_TRUE(controls.controls[ACTION_UP]->released);

    EXPECT_TRUE(controls.bindKey(ACTION_MENU, sf::Keyboard::Escape));
    EXPECT_TRUE(controls.bindJoystick(ACTION_MENU, Joysticks::buttonInput(7)));
    // A successful binding puts every control back in the held state, so an input held while
    // binding does not press anything.
    for (Control* control : controls.controls) {
        EXPECT_TRUE(control->down);
        EXPECT_FALSE(control->released);
    }

    controls.save();
    // Saved names come from the tables: Escape becomes "ESC", button 7 becomes "B 08" (16 + 7 =
    // code 23), and keyNone becomes "...".
    EXPECT_STREQ(json_string_value(json_object_get_branch(settings->node, "Control.Menu.Key")), "ESC");
    EXPECT_STREQ(json_string_value(json_object_get_branch(settings->node, "Control.Menu.Joy")), "B 08");
    EXPECT_STREQ(json_string_value(json_object_get_branch(settings->node, "Control.Up.Key")), "...");

    // A new Controls reads the saved names back, so "B 08" loads as code 23 and "..." as keyNone.
    Controls reloaded;
    EXPECT_EQ(reloaded.controls[ACTION_MENU]->key, sf::Keyboard::Escape);
    EXPECT_EQ(reloaded.controls[ACTION_MENU]->joystick, 23);
    EXPECT_EQ(reloaded.controls[ACTION_UP]->key, keyNone);
    EXPECT_EQ(problemLines(), 0);
}
