/*
 * Keeps a per-frame edge state for one action: update samples both bindings, and updateHeld
 * compares that sample with the previous down to set pressed and released.
 */
#include "core/input/Control.h"

#include "core/input/InputNames.h"
#include "core/input/InputSource.h"
#include "core/input/Joysticks.h"

namespace zev {

Control::Control()
    : key(keyNone)
    , joystick(joystickInputNone)
    , down(true)
    , pressed(false)
    , released(false)
{
    // reset sets down to true, so an input already held at construction does not report pressed.
    reset();
}

bool Control::isDown(bool keyboard) const
{
    if (keyboard) {
        return key != keyNone && currentInput().isKeyPressed(key);
    }
    return joysticks->isActive(joystick);
}

void Control::update()
{
    updateHeld(isDown(true) || isDown(false));
}

void Control::updateHeld(bool held)
{
    // For example, down false and held true gives pressed true; on the next frame, with held still
    // true, pressed goes back to false.
    pressed = held && !down;
    released = down && !held;
    down = held;
}

void Control::reset()
{
    down = true;
    pressed = false;
    released = false;
}

void Control::unbind(bool keyboard)
{
    if (keyboard) {
        key = keyNone;
    } else {
        joystick = joystickInputNone;
    }
}

} // namespace zev
