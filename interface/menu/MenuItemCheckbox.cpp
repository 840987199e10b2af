/*
 * Draws and edits a checkbox tied to one boolean member of a JSON object. refresh reads the member
 * into value, and toggle flips value, writes it back, plays the pick sound and calls the callback.
 * The row owns the box and mark shapes on the heap; restyle sizes them from the menu's line
 * spacing, and drawValue places them at the content's right edge.
 */
#include "interface/menu/MenuItemCheckbox.h"

#include "core/app/Screen.h"
#include "core/media/SoundPlayer.h"
#include "core/text/MenuStyle.h"
#include "core/util/StringHelpers.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemShapes.h"

namespace zev {

namespace {

// The mark sits this far inside the box.
const float markInset = 4.0f;

} // namespace

MenuItemCheckbox::MenuItemCheckbox(Menu* menu, const char* name, MenuCallback callback, json_t* object, const char* key)
    : MenuItem(menu, name)
    , callback(callback)
    , box(new sf::RectangleShape())
    , mark(new sf::RectangleShape())
    , object(object)
    , value(false)
{
    // The key is copied into the row's own field, so the caller's string need not outlive the row.
    copyText(this->key, sizeof(this->key), key);
    box->setFillColor(sf::Color::Transparent);
    box->setOutlineThickness(menuFrameOutline);
    restyle();
}

MenuItemCheckbox::~MenuItemCheckbox()
{
    delete box;
    delete mark;
}

// The box is one line high and ends at the content's right edge.
void MenuItemCheckbox::restyle()
{
    const float s = menuLineSpacing(*menu->style);
    box->setSize(sf::Vector2f(s, s));
    box->setOrigin(s, 0.0f);
    mark->setSize(insetSize(sf::Vector2f(s, s), markInset));
    // The negative y origin moves the mark down by the inset. With a spacing of 20, the mark is 12
    // by 12 and runs from 16 to 4 pixels left of the edge.
    mark->setOrigin(s - markInset, -markInset);
    applyFrameColours(*menu->style, *box, *mark);
}

void MenuItemCheckbox::drawValue(int row)
{
    const sf::Vector2f at(menu->contentRight(), menu->rowY(row));
    box->setPosition(at);
    mark->setPosition(at);
    screen->draw(*box, Screen::interfaceLayer, SHADING_PLAIN);
    if (value) {
        screen->draw(*mark, Screen::interfaceLayer, SHADING_PLAIN);
    }
}

void MenuItemCheckbox::refresh()
{
    value = json_is_true(json_object_get(object, key));
}

void MenuItemCheckbox::onAccept()
{
    toggle();
}

void MenuItemCheckbox::onClick()
{
    toggle();
}

void MenuItemCheckbox::onRightClick()
{
    toggle();
}

void MenuItemCheckbox::toggle()
{
    value = !value;
    json_object_set_new(object, key, json_boolean(value));
    soundPlayer->play(menu->pick);
    if (callback != nullptr) {
        callback(menu->owner, nullptr);
    }
}

} // namespace zev
