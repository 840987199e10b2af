#pragma once

#include "core/util/TextSizes.h"

#include <SFML/System/String.hpp>

namespace zev {

class Menu;
class MenuItemFolder;

// One row of a menu. The menu owns every row and deletes it through this
// base; each kind overrides what it reacts to, and the base does nothing.
class MenuItem {
public:
    // `name` is the row's translation token and its identity in the menu.
    MenuItem(Menu* menu, const char* name);
    virtual ~MenuItem() = default;

    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    virtual void retranslate();
    virtual void restyle() {}
    virtual void addChild(MenuItem* /*row*/) {}
    // The value part of the line, for the visible row index `row`.
    virtual void drawValue(int /*row*/) {}
    // Reads the shown value from the data, once, when the menu is finalized.
    virtual void refresh() {}
    virtual void onLeft() {}
    virtual void onRight() {}
    virtual void onAccept() {}
    virtual void onClick() {}
    virtual void onRightClick() {}

    bool hasName(const char* other) const;

    Menu* menu;
    MenuItemFolder* parent;
    sf::String text;
    char name[rowNameSize];
};

} // namespace zev
