/*
 * Takes a Back row up one level, first cancelling any binding in progress so that no row is left
 * waiting for input.
 */
#include "interface/menu/MenuItemBack.h"

#include "core/media/SoundPlayer.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemBinder.h"
#include "interface/menu/MenuItemFolder.h"

namespace zev {

MenuItemBack::MenuItemBack(Menu* menu, const char* name)
    : MenuItem(menu, name)
{
}

void MenuItemBack::onAccept()
{
    goBack();
}

void MenuItemBack::onClick()
{
    goBack();
}

void MenuItemBack::goBack()
{
    if (menu->binder != nullptr) {
        menu->binder->cancel();
    }
    MenuItemFolder* folder = parent;
    // A Back row directly in the root does nothing, not even a sound; passing the folder
    // highlights its row in the parent.
    if (folder != nullptr && folder->parent != nullptr) {
        menu->enterFolder(folder->parent, folder);
        soundPlayer->play(menu->back);
    }
}

} // namespace zev
