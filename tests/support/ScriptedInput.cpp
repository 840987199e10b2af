/*
 * An input source whose state the test sets, installed as the global inputSource while it lives.
 * The setters store keys, connections, axes and buttons that the InputSource getters read back;
 * joystick, axis and button numbers out of range are ignored by setters and read as released or
 * centred. holdActions maps a frame's action bits through a Controls' bindings onto keys or inputs
 * of joystick 0.
 */
#include "support/ScriptedInput.h"

#include "core/input/Controls.h"

#include <gtest/gtest.h>

namespace zev::test {

namespace {

// Far beyond the threshold, as a stick pushed all the way.
constexpr float fullTilt = 100.f;

} // namespace

ScriptedInput::ScriptedInput()
    : previous(inputSource)
{
    inputSource = this;
}

ScriptedInput::~ScriptedInput()
{
    inputSource = previous;
}

void ScriptedInput::holdKey(int key, bool held)
{
    if (held) {
        keys.insert(key);
    } else {
        keys.erase(key);
    }
}

void ScriptedInput::connect(int joystick, bool connected)
{
    if (!valid(joystick)) {
        return;
    }
    this->connected[joystick] = connected;
    // Without the Joysticks service, only this source's own state changes.
    if (joysticks != nullptr) {
        joysticks->setConnected(joystick, connected);
    }
}

void ScriptedInput::setAxis(int joystick, int axis, float position)
{
    if (valid(joystick) && axis >= 0 && axis < joystickAxisCount) {
        axes[joystick][axis] = position;
    }
}

void ScriptedInput::holdButton(int joystick, int button, bool held)
{
    if (valid(joystick) && button >= 0 && button < joystickButtonCount) {
        buttons[joystick][button] = held;
    }
}

void ScriptedInput::releaseAll()
{
    keys.clear();
    for (int joystick = 0; joystick < Joysticks::count; ++joystick) {
        for (float& axis : axes[joystick]) {
            axis = 0.f;
        }
        for (bool& button : buttons[joystick]) {
            button = false;
        }
    }
}

void ScriptedInput::holdActions(HeldActions held, const Controls& bound)
{
    // Released first, so exactly `held` is held rather than being added to the last frame's
    // actions.
    releaseAll();
    for (int action = 0; action < ACTION_COUNT; ++action) {
        // Bit n is ControlAction n, as in the hold constants.
        if ((held & (1u << action)) == 0) {
            continue;
        }
        const Control& control = *bound.controls[action];
        if (control.key != keyNone) {
            holdKey(control.key);
        } else if (control.joystick != joystickInputNone) {
            holdJoystickInput(control.joystick);
        } else {
            ADD_FAILURE() << "action " << enumToName(action, ControlAction) << " has no binding to hold";
        }
    }
}

void ScriptedInput::holdJoystickInput(int code)
{
    // Joystick 0 is connected through connect, so the Joysticks service also learns of it before
    // its first input.
    if (!connected[0]) {
        connect(0);
    }
    // Codes below joystickButtonBase are axis directions, two per axis, even for negative and odd
    // for positive: code 3 pushes axis 1 to +100. From the base on, they are buttons:
    // joystickButtonBase+2 is button 2.
    if (code < joystickButtonBase) {
        setAxis(0, code / 2, code % 2 == 0 ? -fullTilt : fullTilt);
    } else {
        holdButton(0, code - joystickButtonBase);
    }
}

bool ScriptedInput::isConnected(int joystick) const
{
    return valid(joystick) && connected[joystick];
}

float ScriptedInput::axisPosition(int joystick, int axis) const
{
    if (!valid(joystick) || axis < 0 || axis >= joystickAxisCount) {
        return 0.f;
    }
    return axes[joystick][axis];
}

bool ScriptedInput::isButtonPressed(int joystick, int button) const
{
    return valid(joystick) && button >= 0 && button < joystickButtonCount && buttons[joystick][button];
}

} // namespace zev::test
