#pragma once

#include "interface/menu/MenuItem.h"

namespace zev {

// The last row of a folder: back to the folder it was opened from, with the
// folder's row highlighted. Folders make their own.
class MenuItemBack : public MenuItem {
public:
    MenuItemBack(Menu* menu, const char* name);

    void onAccept() override;
    void onClick() override;

private:
    void goBack();
};

} // namespace zev
