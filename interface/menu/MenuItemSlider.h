#pragma once

#include "interface/menu/MenuCallbacks.h"
#include "interface/menu/MenuItem.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <jansson.h>

namespace zev {

// A JSON integer between two bounds, shown as a bar in a frame; Left and
// Right step it by one and stop at the ends.
class MenuItemSlider : public MenuItem {
public:
    // `node` is a borrowed JSON integer, edited in place.
    MenuItemSlider(Menu* menu, const char* name, MenuCallback callback, json_t* node, int minimum, int maximum);
    ~MenuItemSlider() override;

    void restyle() override;
    void drawValue(int row) override;
    void refresh() override;
    void onLeft() override;
    void onRight() override;
    void onClick() override;
    void onRightClick() override;

    MenuCallback callback;
    sf::RectangleShape* frame;
    sf::RectangleShape* bar;
    json_t* node;
    int minimum;
    int maximum;
    int value;

private:
    void step(int delta);
    bool inRange(int candidate) const;
    int barWidth() const;
};

} // namespace zev
