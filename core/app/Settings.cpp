/*
 * Reads and writes the options kept in the shared "Settings" JSON node, each getter looking its
 * path up anew and falling back to false, 0 or null when there is no node. Bindings pass actions
 * and input codes through name tables, so the file holds names rather than numbers. Whether the
 * node may be written back at destruction is decided once, at construction, from the file's
 * presence, its readability and whether the checksums hold it.
 */
#include "core/app/Settings.h"

#include "core/app/Log.h"
#include "core/content/ContentReaders.h"
#include "core/input/InputNames.h"
#include "core/progress/Checksum.h"
#include "core/util/EnumEntry.h"
#include "core/util/JsonFile.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"

#include <SFML/Window/WindowStyle.hpp>

#include <cstdint>
#include <string>

namespace zev {

Settings* settings = nullptr;

Settings::Settings(json_t* tree)
    : node(json_object_get(tree, "Settings"))
    , mayWrite(!fileExists(fileName) || (isReadableFile(fileName) && !isHeld()))
{
}

Settings::~Settings()
{
    std::string reason;
    // A failed write is logged with its reason and not retried.
    if (node != nullptr && mayWrite && !writeJsonFileSafely(fileName, node, &reason)) {
        logger->write(LOG_ERR, "Error writing file: '%s' (%s)", fileName, reason.c_str());
    }
}

bool Settings::isHeld()
{
    // Tests build settings without the checksums: nothing is held then.
    return checksum != nullptr && checksum->isHeld(fileName);
}

bool Settings::isFirstRun() const
{
    return !fileExists(fileName);
}

bool Settings::fullscreen() const
{
    return flag("Window.Fullscreen");
}

bool Settings::smooth() const
{
    return flag("Window.Smooth");
}

bool Settings::timer() const
{
    return flag("Game.Timer");
}

bool Settings::cutscenes() const
{
    return flag("Game.Cutscenes");
}

const char* Settings::language() const
{
    return string("Game.Language");
}

const char* Settings::theme() const
{
    return string("Game.Theme");
}

int Settings::soundVolume() const
{
    // Stored in tenths: a stored 7 gives 70 on the 0 to 100 scale.
    return integer("Audio.Sound") * 10;
}

int Settings::musicVolume() const
{
    // A stored 10 gives 30, the top of the music range.
    return integer("Audio.Music") * 3;
}

unsigned Settings::frameRate() const
{
    return static_cast<unsigned>(integer("Window.FrameRate"));
}

sf::VideoMode Settings::videoMode(const sf::VideoMode& desktop) const
{
    if (fullscreen()) {
        // Fullscreen takes the desktop's mode whole, ignoring the stored width and height.
        return desktop;
    }
    return sf::VideoMode(static_cast<unsigned>(integer("Window.Width")),
                         static_cast<unsigned>(integer("Window.Height")), 32);
}

sf::Uint32 Settings::windowStyle() const
{
    return fullscreen() ? sf::Style::Fullscreen : sf::Style::Default;
}

sf::Vector2i Settings::windowPosition(const sf::VideoMode& desktop) const
{
    if (fullscreen()) {
        return sf::Vector2i(0, 0);
    }
    // Widened to signed 64 bits so the unsigned desktop size subtracts without wrapping: a 1920
    // desktop and an 800 window give 560, a 2000 window gives -40, which is clamped to 0.
    const int64_t x = (static_cast<int64_t>(desktop.width) - integer("Window.Width")) / 2;
    const int64_t y = (static_cast<int64_t>(desktop.height) - integer("Window.Height")) / 2;
    return sf::Vector2i(x < 0 ? 0 : static_cast<int>(x), y < 0 ? 0 : static_cast<int>(y));
}

void Settings::storeWindowSize(const sf::Vector2u& size)
{
    // In fullscreen the window has the desktop's size, which would overwrite the player's windowed
    // size.
    if (node == nullptr || fullscreen()) {
        return;
    }
    json_object_set_branch(node, "Window.Width", json_integer(size.x));
    json_object_set_branch(node, "Window.Height", json_integer(size.y));
}

json_t* Settings::frameRateChoices() const
{
    json_t* choices = json_array();
    // Only the Off row is flagged Token and named by a text key; the rate rows are named by their
    // own digits, and the array takes over each new row.
    json_array_append_new(choices, json_pack("{s:s, s:i, s:b}", "Name", "UI.Menu.Misc.Off", "Value", 0, "Token", 1));
    const int rates[] = {60, 120, 144, 240};
    for (int rate : rates) {
        const std::string name = std::to_string(rate);
        json_array_append_new(choices, json_pack("{s:s, s:i, s:b}", "Name", name.c_str(), "Value", rate, "Token", 0));
    }
    return choices;
}

int Settings::key(int action) const
{
    return binding(action, "Control.%s.Key", KeyNames);
}

int Settings::joystickInput(int action) const
{
    return binding(action, "Control.%s.Joy", JoystickInputNames);
}

void Settings::setKey(int action, int key)
{
    setBinding(action, "Control.%s.Key", enumToName(key, KeyNames));
}

void Settings::setJoystickInput(int action, int input)
{
    setBinding(action, "Control.%s.Joy", enumToName(input, JoystickInputNames));
}

int Settings::binding(int action, const char* format, const EnumEntry* names) const
{
    // An action without a name in ControlAction reads as 0 and is never set.
    const char* actionName = enumToName(action, ControlAction);
    if (node == nullptr || actionName == nullptr) {
        return 0;
    }
    // The format is filled with the action name, giving a path such as "Control.<action>.Key".
    return enumFromName(json_string_value(json_object_get_branchf(node, format, actionName)), names);
}

void Settings::setBinding(int action, const char* format, const char* inputName)
{
    const char* actionName = enumToName(action, ControlAction);
    if (node == nullptr || actionName == nullptr) {
        return;
    }
    json_object_set_branchf(node, json_string(inputName), format, actionName);
}

// With no node every reader gives its default instead of logging each frame.
bool Settings::flag(const char* path) const
{
    return node != nullptr && readFlag(node, path);
}

int Settings::integer(const char* path) const
{
    return node != nullptr ? readInteger(node, path) : 0;
}

const char* Settings::string(const char* path) const
{
    return node != nullptr ? readText(node, path) : nullptr;
}

} // namespace zev
