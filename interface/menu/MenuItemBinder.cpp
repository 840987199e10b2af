#include "interface/menu/MenuItemBinder.h"

#include "core/input/Controls.h"
#include "core/input/InputNames.h"

namespace zev {

MenuItemBinder::MenuItemBinder(Controls* controls, bool keyboard, int action)
    : controls(controls)
    , waiting(false)
    , keyboard(keyboard)
    , action(action)
{
}

// The controls refuse an unknown key, none, and one another action has.
bool MenuItemBinder::tryKey(int index, int key)
{
    return keyboard && key != keyNone && controls->bindKey(index, key);
}

bool MenuItemBinder::tryJoystick(int index, int input)
{
    return !keyboard && input != joystickInputNone && controls->bindJoystick(index, input);
}

// A new binding works at once for the whole game; every control must be let
// go before it counts again.
void MenuItemBinder::apply()
{
    controls->save();
    zev::controls->load();
    zev::controls->reset();
}

} // namespace zev
