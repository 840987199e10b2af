/*
 * Runs an action row: accepting or clicking it plays the menu's pick sound and then calls the
 * callback with the menu's owner and the row's payload.
 */
#include "interface/menu/MenuItemAction.h"

#include "core/media/SoundPlayer.h"
#include "interface/menu/Menu.h"

namespace zev {

MenuItemAction::MenuItemAction(Menu* menu, const char* name, MenuCallback callback, json_t* payload)
    : MenuItem(menu, name)
    , callback(callback)
    , payload(payload)
{
}

MenuItemAction::~MenuItemAction()
{
    // Gives up the payload reference the constructor took over.
    json_decref(payload);
}

void MenuItemAction::onAccept()
{
    run();
}

void MenuItemAction::onClick()
{
    run();
}

void MenuItemAction::run()
{
    soundPlayer->play(menu->pick);
    // A row without a callback still plays the sound.
    if (callback != nullptr) {
        callback(menu->owner, payload);
    }
}

} // namespace zev
