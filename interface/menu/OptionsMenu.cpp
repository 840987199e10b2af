/*
 * Builds the options part of the menu tree under a given parent folder: an Options folder holding
 * Game, Video, Audio and Controls folders, with one folder per device under Controls. Rows are
 * added by their folder's name token, and each folder is added before any row placed in it. Every
 * value row edits a branch of the settings node in place and calls an options callback to apply
 * the change.
 */
#include "interface/menu/OptionsMenu.h"

#include "core/app/Settings.h"
#include "core/content/Database.h"
#include "core/input/InputNames.h"
#include "core/util/JsonTree.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemCheckbox.h"
#include "interface/menu/MenuItemControl.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/menu/MenuItemList.h"
#include "interface/menu/MenuItemRebind.h"
#include "interface/menu/MenuItemReset.h"
#include "interface/menu/MenuItemSlider.h"
#include "interface/menu/OptionsCallbacks.h"

namespace zev {

namespace {

const char* const optionsFolder = "UI.Menu.Options.Name";
const char* const gameFolder = "UI.Menu.Options.Game";
const char* const videoFolder = "UI.Menu.Options.Video";
const char* const audioFolder = "UI.Menu.Options.Audio";
const char* const controlsFolder = "UI.Menu.Options.Controls";
const char* const keyboardFolder = "UI.Menu.Options.Keyboard";
const char* const gamepadFolder = "UI.Menu.Options.Gamepad";

// The sliders step the volume by one between these bounds, giving eleven positions.
const int volumeMinimum = 0;
const int volumeMaximum = 10;

void addFolder(Menu* menu, const char* parent, const char* name)
{
    menu->addItem(parent, new MenuItemFolder(menu, name));
}

// The rows keep pointers into the settings node, which lives as long as the game.
json_t* settingsBranch(const char* path)
{
    return json_object_get_branch(settings->node, path);
}

void addGameRows(Menu* menu)
{
    json_t* game = settingsBranch("Game");
    // Each list row takes over the reference of the options array it is given.
    menu->addItem(gameFolder,
                  new MenuItemList(menu, "UI.Menu.Options.Language", optionsOnLanguage, game, "Language",
                                   database->languageOptions()));
    menu->addItem(
        gameFolder,
        new MenuItemList(menu, "UI.Menu.Options.Theme", optionsOnTheme, game, "Theme", database->themeOptions()));
    // Timer and Cutscenes have no callback; their value is only stored in the settings.
    menu->addItem(gameFolder, new MenuItemCheckbox(menu, "UI.Menu.Options.Timer", nullptr, game, "Timer"));
    menu->addItem(gameFolder, new MenuItemCheckbox(menu, "UI.Menu.Options.Cutscenes", nullptr, game, "Cutscenes"));
}

void addVideoRows(Menu* menu)
{
    json_t* window = settingsBranch("Window");
    menu->addItem(videoFolder,
                  new MenuItemCheckbox(menu, "UI.Menu.Options.Fullscreen", optionsOnFullscreen, window, "Fullscreen"));
    menu->addItem(videoFolder, new MenuItemCheckbox(menu, "UI.Menu.Options.Smooth", optionsOnSmooth, window, "Smooth"));
    menu->addItem(videoFolder,
                  new MenuItemList(menu, "UI.Menu.Options.FrameRate", optionsOnFrameRate, window, "FrameRate",
                                   settings->frameRateChoices()));
}

void addAudioRows(Menu* menu)
{
    // Each slider edits the integer node of its branch directly, not a member of an object.
    menu->addItem(audioFolder,
                  new MenuItemSlider(menu, "UI.Menu.Options.Sound", optionsOnVolume, settingsBranch("Audio.Sound"),
                                     volumeMinimum, volumeMaximum));
    menu->addItem(audioFolder,
                  new MenuItemSlider(menu, "UI.Menu.Options.Music", optionsOnVolume, settingsBranch("Audio.Music"),
                                     volumeMinimum, volumeMaximum));
}

// Both devices' folders share the Redefine and Reset tokens: their rows are
// found only through their folders.
void addDeviceRows(Menu* menu, const char* folder, bool keyboard)
{
    addFolder(menu, controlsFolder, folder);
    // There is one Control row per action, in ControlAction order, labelled from the action rather
    // than from a name token.
    for (int action = 0; action < ACTION_COUNT; ++action) {
        menu->addItem(folder, new MenuItemControl(menu, action, keyboard));
    }
    menu->addItem(folder, new MenuItemRebind(menu, "UI.Menu.Options.Redefine", keyboard));
    // The Reset row takes an int, so the flag becomes 1 or 0.
    menu->addItem(folder, new MenuItemReset(menu, "UI.Menu.Options.Reset", keyboard ? 1 : 0));
}

} // namespace

void buildOptionsMenu(Menu* menu, const char* parent)
{
    // The Options folder goes under the caller's folder, and the four section folders go under it
    // before any row.
    addFolder(menu, parent, optionsFolder);
    addFolder(menu, optionsFolder, gameFolder);
    addFolder(menu, optionsFolder, videoFolder);
    addFolder(menu, optionsFolder, audioFolder);
    addFolder(menu, optionsFolder, controlsFolder);
    addGameRows(menu);
    addVideoRows(menu);
    addAudioRows(menu);
    // The keyboard folder is added first, so it comes before the gamepad folder under Controls.
    addDeviceRows(menu, keyboardFolder, true);
    addDeviceRows(menu, gamepadFolder, false);
}

} // namespace zev
