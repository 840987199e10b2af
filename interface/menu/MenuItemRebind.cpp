/*
 * Walks one device through every action in order. start clears all of the device's bindings in the
 * menu's copy, and each accepted input binds the current action and moves on. After the last
 * action the copy is saved and the game's controls reloaded; cancel reloads the copy instead.
 */
#include "interface/menu/MenuItemRebind.h"

#include "core/app/Application.h"
#include "core/input/Controls.h"
#include "core/input/InputNames.h"
#include "core/media/SoundPlayer.h"
#include "interface/menu/Menu.h"

namespace zev {

MenuItemRebind::MenuItemRebind(Menu* menu, const char* name, bool keyboard)
    : MenuItem(menu, name)
    , MenuItemBinder(menu->controls, keyboard, ACTION_UP)
{
}

void MenuItemRebind::onAccept()
{
    if (menu->binder == nullptr) {
        start();
    }
}

void MenuItemRebind::onClick()
{
    if (menu->binder == nullptr) {
        start();
    } else if (menu->binder == this) {
        cancel();
    }
}

void MenuItemRebind::onKey(int key)
{
    // A refused input leaves the action unchanged, so the same action waits for another input.
    if (tryKey(action, key)) {
        step();
    }
}

void MenuItemRebind::onJoystick(int input)
{
    if (tryJoystick(action, input)) {
        step();
    }
}

// Nothing was saved yet: loading the copy brings the whole device back.
void MenuItemRebind::cancel()
{
    soundPlayer->play(menu->back);
    controls->load();
    stop();
}

// The input that accepted the row must not bind the first action.
void MenuItemRebind::start()
{
    action = ACTION_UP;
    waiting = true;
    menu->binder = this;
    soundPlayer->play(menu->pick);
    controls->unbindAll(keyboard);
    application->blockInput();
}

void MenuItemRebind::step()
{
    action += 1;
    soundPlayer->play(menu->pick);
    // Actions run from 0 to ACTION_COUNT - 1, so reaching the count means the last one was just
    // bound.
    if (action == ACTION_COUNT) {
        apply();
        stop();
    }
}

void MenuItemRebind::stop()
{
    waiting = false;
    menu->binder = nullptr;
}

} // namespace zev
