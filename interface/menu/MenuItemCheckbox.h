#pragma once

#include "interface/menu/MenuCallbacks.h"
#include "interface/menu/MenuItem.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <jansson.h>

namespace zev {

// A boolean member of a JSON object, shown as a box that is marked when true.
class MenuItemCheckbox : public MenuItem {
public:
    // `object` is borrowed; `key` names its member.
    MenuItemCheckbox(Menu* menu, const char* name, MenuCallback callback, json_t* object, const char* key);
    ~MenuItemCheckbox() override;

    void restyle() override;
    void drawValue(int row) override;
    void refresh() override;
    void onAccept() override;
    void onClick() override;
    void onRightClick() override;

    MenuCallback callback;
    sf::RectangleShape* box;
    sf::RectangleShape* mark;
    json_t* object;
    char key[rowNameSize];
    bool value;

private:
    void toggle();
};

} // namespace zev
