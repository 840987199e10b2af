#include "interface/menu/MenuItemControl.h"

#include "core/input/Controls.h"
#include "core/input/InputNames.h"
#include "core/media/SoundPlayer.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "interface/menu/Menu.h"

namespace zev {

// A Control row has no token of its own: its label comes from the action.
MenuItemControl::MenuItemControl(Menu* menu, int action, bool keyboard)
    : MenuItem(menu, nullptr)
    , MenuItemBinder(menu->controls, keyboard, action)
{
}

void MenuItemControl::retranslate()
{
    text = language->getTokenf("UI.Control.%s", enumToName(action, ControlAction));
}

// The name tables call a missing binding "...".
void MenuItemControl::drawValue(int row)
{
    const Control* control = controls->controls[action];
    const char* binding =
        keyboard ? enumToName(control->key, KeyNames) : enumToName(control->joystick, JoystickInputNames);
    menu->drawText(binding != nullptr ? binding : "", row, ALIGN_RIGHT, 0.0f);
}

void MenuItemControl::onAccept()
{
    if (menu->binder == nullptr) {
        start();
    }
}

// A second click on the waiting row gives up.
void MenuItemControl::onClick()
{
    if (menu->binder == nullptr) {
        start();
    } else if (menu->binder == this) {
        cancel();
    }
}

void MenuItemControl::onKey(int key)
{
    if (tryKey(action, key)) {
        bound();
    }
}

void MenuItemControl::onJoystick(int input)
{
    if (tryJoystick(action, input)) {
        bound();
    }
}

// Loading the copy again brings back the binding that start cleared.
void MenuItemControl::cancel()
{
    soundPlayer->play(menu->back);
    controls->load();
    stop();
}

// No sound and no input block: the row just waits.
void MenuItemControl::start()
{
    waiting = true;
    menu->binder = this;
    controls->controls[action]->unbind(keyboard);
}

void MenuItemControl::bound()
{
    soundPlayer->play(menu->pick);
    apply();
    stop();
}

void MenuItemControl::stop()
{
    waiting = false;
    menu->binder = nullptr;
}

} // namespace zev
