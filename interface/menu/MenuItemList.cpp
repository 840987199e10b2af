/*
 * Edits a JSON object member by cycling through choices built from the options array. refresh
 * finds the index of the stored value, step moves that index with wrapping and copies the chosen
 * value into the object, and retranslate rebuilds every caption.
 */
#include "interface/menu/MenuItemList.h"

#include "core/media/SoundPlayer.h"
#include "core/text/Choice.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextFormat.h"
#include "core/util/Geometry.h"
#include "core/util/StringHelpers.h"
#include "interface/menu/Menu.h"

namespace zev {

MenuItemList::MenuItemList(Menu* menu, const char* name, MenuCallback callback, json_t* object, const char* key,
                           json_t* options)
    : MenuItem(menu, name)
    , callback(callback)
    , object(object)
    , options(options)
    , selected(0)
{
    copyText(this->key, sizeof(this->key), key);
    // Reading stops at the first missing element, so a null or empty options array gives no
    // choices.
    for (size_t i = 0; json_array_get(options, i) != nullptr; ++i) {
        choices.push_back(new Choice(json_array_get(options, i)));
    }
}

MenuItemList::~MenuItemList()
{
    while (!choices.empty()) {
        delete choices.back();
        choices.pop_back();
    }
    json_decref(options);
}

void MenuItemList::retranslate()
{
    MenuItem::retranslate();
    for (Choice* choice : choices) {
        // A choice flagged as a token is looked up in the language; otherwise its name is shown as
        // it is.
        choice->caption = choice->token ? language->getToken(choice->name) : toSfString(choice->name);
    }
}

void MenuItemList::drawValue(int row)
{
    if (choices.empty()) {
        return;
    }
    menu->drawText("< " + choices[selected]->caption + " >", row, ALIGN_RIGHT, 0.0f);
}

// The last choice equal to the stored value wins; without one the first shows.
void MenuItemList::refresh()
{
    selected = 0;
    const json_t* stored = json_object_get(object, key);
    for (size_t i = 0; i < choices.size(); ++i) {
        if (json_equal(choices[i]->value, stored)) {
            selected = static_cast<int>(i);
        }
    }
}

void MenuItemList::onLeft()
{
    step(-1);
}

void MenuItemList::onRight()
{
    step(1);
}

void MenuItemList::onClick()
{
    step(1);
}

void MenuItemList::onRightClick()
{
    step(-1);
}

void MenuItemList::step(int delta)
{
    // Nothing to step through: wrapping an empty range never ends.
    if (choices.empty()) {
        return;
    }
    // With three choices, stepping right from index 2 wraps to 0, and stepping left from 0 wraps
    // to 2.
    selected = wrapValue(selected + delta, 0, static_cast<int>(choices.size()) - 1);
    // json_object_set adds its own reference, so the choice keeps its value.
    json_object_set(object, key, choices[selected]->value);
    soundPlayer->play(menu->pick);
    if (callback != nullptr) {
        callback(menu->owner, nullptr);
    }
}

} // namespace zev
