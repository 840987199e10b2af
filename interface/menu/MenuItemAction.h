#pragma once

#include "interface/menu/MenuCallbacks.h"
#include "interface/menu/MenuItem.h"

#include <jansson.h>

namespace zev {

// A row that runs its callback with its payload.
class MenuItemAction : public MenuItem {
public:
    // The row takes over the payload's reference.
    MenuItemAction(Menu* menu, const char* name, MenuCallback callback, json_t* payload);
    ~MenuItemAction() override;

    void onAccept() override;
    void onClick() override;

    MenuCallback callback;
    json_t* payload;

private:
    void run();
};

} // namespace zev
