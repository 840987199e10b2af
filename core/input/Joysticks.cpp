/*
 * Reads joystick input codes through currentInput and treats all connected joysticks as one: an
 * axis or button counts when any connected joystick has it held. The connected flags are sampled
 * once in the constructor, after an input refresh, and afterwards change only through
 * setConnected.
 */
#include "core/input/Joysticks.h"

#include "core/input/InputNames.h"
#include "core/input/InputSource.h"
#include "core/util/Geometry.h"

#include <cmath>

namespace zev {

Joysticks* joysticks = nullptr;

Joysticks::Joysticks()
{
    InputSource& input = currentInput();
    // The source is refreshed first so that the connected states read below are current.
    input.update();
    for (int id = 0; id < count; ++id) {
        connected[id] = input.isConnected(id);
    }
}

void Joysticks::update()
{
    currentInput().update();
}

void Joysticks::setConnected(int id, bool connected)
{
    // Ids outside 0 to count - 1 are ignored.
    if (id >= 0 && id < count) {
        this->connected[id] = connected;
    }
}

bool Joysticks::isAxis(int axis, int direction) const
{
    if (axis < 0 || axis >= joystickAxisCount) {
        return false;
    }
    const InputSource& input = currentInput();
    for (int id = 0; id < count; ++id) {
        if (!connected[id]) {
            continue;
        }
        const float position = input.axisPosition(id, axis);
        if (isPushed(position, direction)) {
            return true;
        }
    }
    return false;
}

bool Joysticks::isButton(int button) const
{
    if (button < 0 || button >= joystickButtonCount) {
        return false;
    }
    const InputSource& input = currentInput();
    for (int id = 0; id < count; ++id) {
        if (connected[id] && input.isButtonPressed(id, button)) {
            return true;
        }
    }
    return false;
}

bool Joysticks::isActive(int code) const
{
    if (code >= 0 && code < joystickButtonBase) {
        // Decodes the shared code: code 5 gives axis 2 towards +1, code 4 gives axis 2 towards -1,
        // and code 20 gives button 4.
        return isAxis(code / 2, code % 2 == 0 ? -1 : 1);
    }
    if (code >= joystickButtonBase && code < joystickInputNone) {
        return isButton(code - joystickButtonBase);
    }
    return false;
}

bool Joysticks::isPushed(float position, int direction)
{
    // The position must lie on the requested side and strictly beyond the threshold, so 60 counts
    // for direction +1 and 50 does not.
    return sign(position) == direction && std::fabs(position) > axisThreshold;
}

int Joysticks::buttonInput(int button)
{
    if (button >= 0 && button < joystickButtonCount) {
        return joystickButtonBase + button;
    }
    return joystickInputNone;
}

int Joysticks::axisInput(int axis, float position)
{
    // A deflection below the threshold gives no code; otherwise axisInput(3, -80) gives 6 and
    // axisInput(3, 80) gives 7.
    if (std::fabs(position) < axisThreshold || axis < 0 || axis >= joystickAxisCount) {
        return joystickInputNone;
    }
    return position < 0.f ? 2 * axis : 2 * axis + 1;
}

} // namespace zev
