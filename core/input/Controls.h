#pragma once

#include "core/input/Control.h"
#include "core/input/InputNames.h"
#include "core/util/EnumEntry.h"

namespace zev {

// The six controls indexed by ControlAction. The global one is what the game
// reads; the options menu binds through copies and saves them.
class Controls {
public:
    Controls();
    ~Controls();

    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    void update();
    void reset();
    void unbindAll(bool keyboard);
    void load();
    void save();
    // A duplicate is refused: a binding is never taken from another control.
    // A bind resets all six, so the input just pressed to bind does not fire.
    bool bindKey(int index, int key);
    bool bindJoystick(int index, int input);

    Control* controls[ACTION_COUNT];

private:
    bool bind(int index, int code, int none, const EnumEntry* names, int Control::*binding);
};

extern Controls* controls;

} // namespace zev
