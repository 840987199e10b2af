#pragma once

#include "core/util/EnumEntry.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <jansson.h>

namespace zev {

// Typed access to the data tree's "Settings" node. The node is borrowed from
// the data tree; the options menu edits it in place, so readers ask again
// whenever they need a value. Written to settings.json once, at shut-down.
class Settings {
public:
    static constexpr const char* fileName = "settings.json";

    // `tree` is the root of the data tree; its member "Settings" is the node.
    explicit Settings(json_t* tree);
    ~Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // No settings.json yet: the first start of the game here.
    bool isFirstRun() const;

    bool fullscreen() const;
    bool smooth() const;
    bool timer() const;
    bool cutscenes() const;
    const char* language() const;
    const char* theme() const;
    // 0 to 100, the audio library's volume scale.
    int soundVolume() const;
    // 0 to 30.
    int musicVolume() const;
    // 0: no limit.
    unsigned frameRate() const;

    // The desktop is asked only by the game; tests pass one.
    sf::VideoMode videoMode(const sf::VideoMode& desktop = sf::VideoMode::getDesktopMode()) const;
    sf::Uint32 windowStyle() const;
    // Centred on the desktop, never negative; (0, 0) when fullscreen.
    sf::Vector2i windowPosition(const sf::VideoMode& desktop = sf::VideoMode::getDesktopMode()) const;
    // Remembered only for a window, not for fullscreen.
    void storeWindowSize(const sf::Vector2u& size);

    // A new array of choice rows for the frame-rate list, owned by the caller.
    json_t* frameRateChoices() const;

    // Bindings of a ControlAction: key codes and joystick input codes.
    int key(int action) const;
    int joystickInput(int action) const;
    void setKey(int action, int key);
    void setJoystickInput(int action, int input);

    json_t* node;

private:
    // A settings.json that is there but cannot be read (the loader said why),
    // or that did not parse and whose bytes could not be kept, is the
    // player's, not this run's to write over.
    bool mayWrite;
    static bool isHeld();

    int binding(int action, const char* format, const EnumEntry* names) const;
    void setBinding(int action, const char* format, const char* inputName);
    bool flag(const char* path) const;
    int integer(const char* path) const;
    const char* string(const char* path) const;
};

extern Settings* settings;

} // namespace zev
