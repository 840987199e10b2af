#include "interface/menu/MenuItemSlider.h"

#include "core/app/Screen.h"
#include "core/media/SoundPlayer.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemShapes.h"

#include <algorithm>

namespace zev {

namespace {

// The frame is this many lines wide; the bar sits 4 pixels inside it.
const int frameLines = 5;
const float barInset = 4.0f;

} // namespace

MenuItemSlider::MenuItemSlider(Menu* menu, const char* name, MenuCallback callback, json_t* node, int minimum,
                               int maximum)
    : MenuItem(menu, name)
    , callback(callback)
    , frame(new sf::RectangleShape())
    , bar(new sf::RectangleShape())
    , node(node)
    , minimum(minimum)
    , maximum(maximum)
    , value(0)
{
    frame->setFillColor(sf::Color::Transparent);
    frame->setOutlineThickness(menuFrameOutline);
    restyle();
}

MenuItemSlider::~MenuItemSlider()
{
    delete frame;
    delete bar;
}

// The frame ends at the content's right edge.
void MenuItemSlider::restyle()
{
    const float s = menuLineSpacing(*menu->style);
    frame->setSize(sf::Vector2f(frameLines * s, s));
    frame->setOrigin(frameLines * s, 0.0f);
    bar->setOrigin(frameLines * s - barInset, -barInset);
    applyFrameColours(*menu->style, *frame, *bar);
}

void MenuItemSlider::drawValue(int row)
{
    const sf::Vector2f at(menu->contentRight(), menu->rowY(row));
    frame->setPosition(at);
    screen->draw(*frame, Screen::interfaceLayer, SHADING_PLAIN);
    // An empty range has no bar: its width would divide by nothing.
    if (minimum == maximum) {
        return;
    }
    const float s = menuLineSpacing(*menu->style);
    bar->setSize(sf::Vector2f(static_cast<float>(barWidth()), std::max(s - 2.0f * barInset, 0.0f)));
    bar->setPosition(at);
    screen->draw(*bar, Screen::interfaceLayer, SHADING_PLAIN);
}

// Whole pixels, the quotient truncated.
int MenuItemSlider::barWidth() const
{
    const int s = static_cast<int>(menuLineSpacing(*menu->style));
    const int inner = std::max(frameLines * s - 2 * static_cast<int>(barInset), 0);
    return inner * (value - minimum) / (maximum - minimum);
}

void MenuItemSlider::refresh()
{
    value = static_cast<int>(json_integer_value(node));
}

void MenuItemSlider::onLeft()
{
    step(-1);
}

void MenuItemSlider::onRight()
{
    step(1);
}

void MenuItemSlider::onClick()
{
    step(1);
}

void MenuItemSlider::onRightClick()
{
    step(-1);
}

// At its ends the slider does nothing, not even a sound.
void MenuItemSlider::step(int delta)
{
    if (!inRange(value + delta)) {
        return;
    }
    value += delta;
    json_integer_set(node, value);
    if (callback != nullptr) {
        callback(menu->owner, nullptr);
    }
    soundPlayer->play(menu->pick);
}

// The bounds may come in either order.
bool MenuItemSlider::inRange(int candidate) const
{
    return candidate >= std::min(minimum, maximum) && candidate <= std::max(minimum, maximum);
}

} // namespace zev
