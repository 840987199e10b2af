#pragma once

#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemBinder.h"

namespace zev {

// Rebinds all six actions of one device in turn, from an empty device; the
// settings change only when the sixth is bound.
class MenuItemRebind : public MenuItem, public MenuItemBinder {
public:
    MenuItemRebind(Menu* menu, const char* name, bool keyboard);

    void onAccept() override;
    void onClick() override;
    void onKey(int key) override;
    void onJoystick(int input) override;
    void cancel() override;

private:
    void start();
    void step();
    void stop();
};

} // namespace zev
