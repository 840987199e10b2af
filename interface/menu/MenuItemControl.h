#pragma once

#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemBinder.h"

namespace zev {

// One action's key or joystick input: accepted, it clears the binding and
// waits for the input to bind; the row shows "..." meanwhile.
class MenuItemControl : public MenuItem, public MenuItemBinder {
public:
    MenuItemControl(Menu* menu, int action, bool keyboard);

    void retranslate() override;
    void drawValue(int row) override;
    void onAccept() override;
    void onClick() override;
    void onKey(int key) override;
    void onJoystick(int input) override;
    void cancel() override;

private:
    void start();
    void bound();
    void stop();
};

} // namespace zev
