#pragma once

#include "interface/menu/MenuItem.h"

namespace zev {

// Puts one device's default bindings back, the other device's untouched.
class MenuItemReset : public MenuItem {
public:
    // `keyboard`: 1 resets the keys, 0 the joystick inputs.
    MenuItemReset(Menu* menu, const char* name, int keyboard);

    void onAccept() override;
    void onClick() override;

    int keyboard;

private:
    void reset();
};

} // namespace zev
