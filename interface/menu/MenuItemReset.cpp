/*
 * Restores one device's default bindings. It deletes that device's member from every action under
 * the settings' Control object and lets the datamodel defaults refill those members, then reloads
 * the game's controls and the menu's copy.
 */
#include "interface/menu/MenuItemReset.h"

#include "core/app/Settings.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/SoundPlayer.h"
#include "interface/menu/Menu.h"

#include <jansson.h>

namespace zev {

MenuItemReset::MenuItemReset(Menu* menu, const char* name, int keyboard)
    : MenuItem(menu, name)
    , keyboard(keyboard)
{
}

void MenuItemReset::onAccept()
{
    reset();
}

void MenuItemReset::onClick()
{
    reset();
}

// The datamodel's defaults fill the members deleted here, and only those.
void MenuItemReset::reset()
{
    const char* member = keyboard != 0 ? "Key" : "Joy";
    const char* action;
    json_t* bindings;
    json_object_foreach(json_object_get(settings->node, "Control"), action, bindings)
    {
        json_object_del(bindings, member);
    }
    DataStore::fillDefaults(settings->node, json_object_get(dataStore->model, "Settings"));
    controls->load();
    controls->reset();
    soundPlayer->play(menu->pick);
    // The menu's copy is reloaded too; otherwise its Control rows would go on showing the old
    // bindings.
    menu->controls->load();
}

} // namespace zev
