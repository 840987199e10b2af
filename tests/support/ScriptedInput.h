#pragma once

#include "core/input/InputNames.h"
#include "core/input/InputSource.h"
#include "core/input/Joysticks.h"

#include <set>

namespace zev {
class Controls;
}

namespace zev::test {

// The actions held in one frame, one bit per ControlAction.
using HeldActions = unsigned;
constexpr HeldActions holdNothing = 0;
constexpr HeldActions holdUp = 1u << ACTION_UP;
constexpr HeldActions holdDown = 1u << ACTION_DOWN;
constexpr HeldActions holdLeft = 1u << ACTION_LEFT;
constexpr HeldActions holdRight = 1u << ACTION_RIGHT;
constexpr HeldActions holdJump = 1u << ACTION_JUMP;
constexpr HeldActions holdMenu = 1u << ACTION_MENU;

// A keyboard and eight joysticks whose state the test sets. Installs itself
// as the input source for its lifetime, so build it before the Joysticks
// service that reads which joysticks are connected.
class ScriptedInput : public InputSource {
public:
    ScriptedInput();
    ~ScriptedInput() override;

    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void holdKey(int key, bool held = true);
    // Also tells the Joysticks service, as the window's connection event would.
    void connect(int joystick, bool connected = true);
    void setAxis(int joystick, int axis, float position);
    void holdButton(int joystick, int button, bool held = true);
    // Lets go of every key and button and centres every axis; connections stay.
    void releaseAll();
    // Holds exactly `held` through the bindings of `bound`: an action's key,
    // or, for an action without a key, its joystick input on joystick 0.
    void holdActions(HeldActions held, const Controls& bound);

    // InputSource
    void update() override { ++updates; }
    bool isKeyPressed(int key) const override { return keys.count(key) > 0; }
    bool isConnected(int joystick) const override;
    float axisPosition(int joystick, int axis) const override;
    bool isButtonPressed(int joystick, int button) const override;

    // How often the joysticks were refreshed.
    int updates = 0;

private:
    static bool valid(int joystick) { return joystick >= 0 && joystick < Joysticks::count; }
    void holdJoystickInput(int code);

    std::set<int> keys;
    bool connected[Joysticks::count] = {};
    float axes[Joysticks::count][joystickAxisCount] = {};
    bool buttons[Joysticks::count][joystickButtonCount] = {};
    InputSource* previous;
};

} // namespace zev::test
