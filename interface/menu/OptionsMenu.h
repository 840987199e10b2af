#pragma once

namespace zev {

class Menu;

// Adds the options folder "UI.Menu.Options.Name" to the folder named by
// `parent`; the caller finalizes the menu. For now the folder holds only its
// Back row.
void buildOptionsMenu(Menu* menu, const char* parent);

} // namespace zev
