#pragma once

#include "interface/menu/MenuItem.h"

#include <vector>

namespace zev {

// A row that opens a folder of rows. Every folder but the root ends in a Back
// row of its own, added when the menu is finalized.
class MenuItemFolder : public MenuItem {
public:
    static constexpr const char* backToken = "UI.Menu.Misc.Back";

    MenuItemFolder(Menu* menu, const char* name);

    void addChild(MenuItem* row) override;
    void refresh() override;
    void onAccept() override;
    void onClick() override;

    // Not owned: the menu owns every row.
    std::vector<MenuItem*> children;
    // What the Menu control accepts while this folder is open.
    MenuItem* back;

private:
    void enter();
};

} // namespace zev
