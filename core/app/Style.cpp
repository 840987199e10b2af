/*
 * Resolves the theme named in the settings to a database record and points the style's font, box
 * and sound fields into it, so text code reads the current theme through one object. The settings
 * and the database must exist before load, and each call re-points every field.
 */
#include "core/app/Style.h"

#include "core/app/Log.h"
#include "core/app/Settings.h"
#include "core/content/DataSound.h"
#include "core/content/DataTheme.h"
#include "core/content/Database.h"

namespace zev {

Style* style = nullptr;

Style::Style() = default;

Style::~Style() = default;

void Style::load()
{
    apply(findTheme(settings->theme()));
}

// The options only offer loaded themes, but a hand-edited settings file may
// name any: then the first theme keeps the interface readable.
DataTheme* Style::findTheme(const char* name)
{
    DataTheme* theme = database->getTheme(name);
    if (theme != nullptr) {
        return theme;
    }
    if (database->themes.empty()) {
        logger->write(LOG_ERR, "There is no theme to use");
        return nullptr;
    }
    theme = database->themes.front();
    // A null name from the settings is logged as an empty one.
    logger->write(LOG_ERR, "Theme '%s' is not found, using '%s'", name != nullptr ? name : "", theme->name);
    return theme;
}

const sf::SoundBuffer* Style::bufferOf(const DataSound* sound)
{
    return sound != nullptr ? sound->buffer : nullptr;
}

void Style::apply(DataTheme* theme)
{
    if (theme == nullptr) {
        credits = nullptr;
        cutscene = nullptr;
        arcade = nullptr;
        // Reset whole so no pointer into an earlier theme survives.
        menu = MenuStyle();
        page = nullptr;
        return;
    }
    credits = &theme->credits;
    cutscene = &theme->cutscene;
    arcade = &theme->arcade;
    menu.text = &theme->menu.text;
    menu.box = &theme->box;
    menu.selector = theme->menu.selector;
    menu.back = bufferOf(theme->back);
    menu.blip = bufferOf(theme->blip);
    menu.pick = bufferOf(theme->pick);
    page = &theme->page;
}

} // namespace zev
