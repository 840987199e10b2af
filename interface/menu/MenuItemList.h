#pragma once

#include "interface/menu/MenuCallbacks.h"
#include "interface/menu/MenuItem.h"

#include <jansson.h>

#include <vector>

namespace zev {

class Choice;

// A member of a JSON object that takes one of a list of choices, shown as
// "< choice >"; Left and Right step through the choices and wrap.
class MenuItemList : public MenuItem {
public:
    // `object` is borrowed; the row takes over the reference of `options`,
    // an array of choice rows {"Name", "Value", "Token"}.
    MenuItemList(Menu* menu, const char* name, MenuCallback callback, json_t* object, const char* key, json_t* options);
    ~MenuItemList() override;

    void retranslate() override;
    void drawValue(int row) override;
    void refresh() override;
    void onLeft() override;
    void onRight() override;
    void onClick() override;
    void onRightClick() override;

    std::vector<Choice*> choices;
    MenuCallback callback;
    json_t* object;
    json_t* options;
    char key[rowNameSize];
    int selected;

private:
    void step(int delta);
};

} // namespace zev
