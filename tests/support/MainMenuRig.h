#pragma once

#include "interface/menu/Menu.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/states/StateMenu.h"
#include "support/Events.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

namespace zev::test {

using Tokens = std::vector<std::string>;

// The running game in its main menu, and the menu's rows found by token. A
// test that lays out files of its own stops the game first; startMenu
// starts it again over them.
class MainMenuRig : public GameFixture {
protected:
    // The menu state, its first poll past; false when the window did not get the focus.
    bool startMenu()
    {
        if (application == nullptr) {
            start();
        }
        if (IsSkipped()) {
            return false;
        }
        enter(STATE_MENU);
        frame();
        state = current<StateMenu>();
        return state != nullptr;
    }

    // Holds actions through the current bindings for one frame, then lets go.
    void press(HeldActions held)
    {
        frame(held);
        frame();
    }

    static Tokens tokens(const MenuItemFolder* folder)
    {
        Tokens names;
        for (const MenuItem* row : folder->children) {
            names.push_back(row->name);
        }
        return names;
    }

    // The first row of the token in a menu, wherever it stands.
    static MenuItem* rowOf(const Menu* menu, const char* name)
    {
        for (MenuItem* item : menu->rows) {
            if (item->hasName(name)) {
                return item;
            }
        }
        return nullptr;
    }

    // Highlights a row of a folder as the player would have, without the walk there.
    static void highlightIn(Menu* menu, const char* folderName, const char* rowName)
    {
        menu->enterFolder(dynamic_cast<MenuItemFolder*>(rowOf(menu, folderName)), rowOf(menu, rowName));
    }

    // The same in the main menu.
    MenuItem* row(const char* name) const { return rowOf(state->menu, name); }
    MenuItemFolder* folder(const char* name) const { return dynamic_cast<MenuItemFolder*>(row(name)); }
    void highlight(const char* folderName, const char* rowName) const { highlightIn(state->menu, folderName, rowName); }

    // A left click on the middle of a row of the folder shown.
    sf::Event clickRow(int index) const
    {
        const Menu* menu = state->menu;
        return mouseButtonEvent(sf::Mouse::Left, 300, static_cast<int>(menu->rowY(index) + menu->rowHeight / 2.0f));
    }

    StateMenu* state = nullptr;
};

} // namespace zev::test
