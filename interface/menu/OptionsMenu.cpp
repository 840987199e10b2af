#include "interface/menu/OptionsMenu.h"

#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemFolder.h"

namespace zev {

void buildOptionsMenu(Menu* menu, const char* parent)
{
    menu->addItem(parent, new MenuItemFolder(menu, "UI.Menu.Options.Name"));
}

} // namespace zev
