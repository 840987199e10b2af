#pragma once

namespace zev {

class Menu;

// Adds the options folder "UI.Menu.Options.Name" and its game, video, audio
// and controls folders to the folder named by `parent`, which the caller has
// made. The rows edit the settings node in place; the caller finalizes the
// menu, which adds the Back rows and reads the values.
void buildOptionsMenu(Menu* menu, const char* parent);

} // namespace zev
