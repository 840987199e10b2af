/*
 * Builds the folder tree. addChild links a row to its folder, refresh gives each folder other than
 * the root its own Back row, and accepting or clicking a folder opens it with no row preselected.
 */
#include "interface/menu/MenuItemFolder.h"

#include "core/media/SoundPlayer.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemBack.h"

namespace zev {

MenuItemFolder::MenuItemFolder(Menu* menu, const char* name)
    : MenuItem(menu, name)
    , back(nullptr)
{
}

void MenuItemFolder::addChild(MenuItem* row)
{
    row->parent = this;
    children.push_back(row);
}

// Runs once every row is in, so the Back row comes last.
void MenuItemFolder::refresh()
{
    if (parent == nullptr) {
        return;
    }
    // The menu owns the Back row, like every other row.
    MenuItem* row = new MenuItemBack(menu, backToken);
    menu->rows.push_back(row);
    addChild(row);
    back = row;
}

void MenuItemFolder::onAccept()
{
    enter();
}

void MenuItemFolder::onClick()
{
    enter();
}

void MenuItemFolder::enter()
{
    menu->enterFolder(this, nullptr);
    soundPlayer->play(menu->pick);
}

} // namespace zev
