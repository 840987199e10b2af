#pragma once

#include "core/util/EnumEntry.h"

namespace zev {

// The six actions a player binds; Jump also accepts and Menu goes back in menus.
enum ControlActionValue {
    ACTION_UP = 0,
    ACTION_DOWN = 1,
    ACTION_LEFT = 2,
    ACTION_RIGHT = 3,
    ACTION_JUMP = 4,
    ACTION_MENU = 5,
    ACTION_COUNT = 6,
};

extern const EnumEntry ControlAction[];

// Key codes are SFML's sf::Keyboard::Key values; the names are the ones kept
// in the settings.
constexpr int keyNone = -1;
extern const EnumEntry KeyNames[];

// A joystick input is one code for all joysticks: 2a and 2a + 1 the negative
// and positive side of axis a, 16 + b button b, 48 none.
constexpr int joystickAxisCount = 8;
constexpr int joystickButtonCount = 32;
constexpr int joystickButtonBase = 2 * joystickAxisCount;
constexpr int joystickInputNone = joystickButtonBase + joystickButtonCount;
extern const EnumEntry JoystickInputNames[];

} // namespace zev
