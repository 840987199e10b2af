#pragma once

#include "interface/menu/Menu.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/states/StateCredits.h"
#include "interface/states/StateEnd.h"
#include "interface/states/StateMenu.h"
#include "interface/states/StateStart.h"
#include "support/GameRig.h"

#include <string>
#include <vector>

namespace zev::test {

// The states the main menu leads to.
inline const StateRow mainMenuStates[] = {
    {STATE_START,              createKind<StateStart,   StateBase>},
    {STATE_MENU,                        createKind<StateMenu,                                      StateBase>},
    {STATE_CREDITS,              createKind<StateCredits,StateBase>},
    {STATE_END,createKind<StateEnd,  StateBase>},
    {otherKinds,                nullptr                                },
};

using Tokens = std::vector<std::string>;

// The running game in its main menu, and the menu's rows found by token.
class MainMenuRig : public GameRig {
protected:
    // The menu state over the files laid out so far; false when the window
    // did not get the focus.
    bool startMenu()
    {
        if (!start(mainMenuStates)) {
            return false;
        }
        enter(STATE_MENU);
        state = current<StateMenu>();
        return state != nullptr;
    }

    static Tokens tokens(const MenuItemFolder* folder)
    {
        Tokens names;
        for (const MenuItem* row : folder->children) {
            names.push_back(row->name);
        }
        return names;
    }

    // The first row of the token, wherever it stands.
    MenuItem* row(const char* name) const
    {
        for (MenuItem* item : state->menu->rows) {
            if (item->hasName(name)) {
                return item;
            }
        }
        return nullptr;
    }

    MenuItemFolder* folder(const char* name) const { return dynamic_cast<MenuItemFolder*>(row(name)); }

    // Highlights a row of a folder as the player would have, without the walk there.
    void highlight(const char* folderName, const char* rowName) const
    {
        state->menu->enterFolder(folder(folderName), row(rowName));
    }

    // A left click on the middle of a row of the folder shown.
    sf::Event clickRow(int index) const
    {
        const Menu* menu = state->menu;
        return mouseButtonEvent(sf::Mouse::Left, 300, static_cast<int>(menu->rowY(index) + menu->rowHeight / 2.0f));
    }

    StateMenu* state = nullptr;
};

} // namespace zev::test
