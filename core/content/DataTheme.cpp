/*
 * Builds an interface theme from its data entry. Box and page styles are read directly, while each
 * font style goes through readFontStyle, which builds its member paths from a group name and asks
 * findFont for the font. Menu sounds are looked up by name.
 */
#include "core/content/DataTheme.h"

#include "core/app/Log.h"
#include "core/content/ContentReaders.h"
#include "core/content/DataFont.h"
#include "core/content/Database.h"
#include "core/text/TextFormat.h"

#include <string>

namespace zev {

DataTheme::DataTheme(const json_t* entry)
    : back(nullptr)
    , blip(nullptr)
    , pick(nullptr)
{
    box.border = readColour(entry, "Box.Border");
    box.fill = readColour(entry, "Box.Color");
    box.rounded = readFlag(entry, "Box.Round");
    page.border = readColour(entry, "Page.Border");
    page.fill = readColour(entry, "Page.Color");
    page.rounded = readFlag(entry, "Page.Round");
    readFontStyle(entry, "Arcade", arcade);
    readFontStyle(entry, "Credits", credits);
    readFontStyle(entry, "Cutscene", cutscene);
    readFontStyle(entry, "Menu.Text", menu.text);
    menu.selector = toSfString(readText(entry, "Menu.Selector"));
    blip = database->getSound(readText(entry, "Menu.Sound.Blip"));
    back = database->getSound(readText(entry, "Menu.Sound.Back"));
    pick = database->getSound(readText(entry, "Menu.Sound.Pick"));
}

DataTheme::~DataTheme() = default;

void DataTheme::readFontStyle(const json_t* entry, const char* group, FontStyle& style)
{
    // Keys are the group plus a suffix: group Menu.Text reads Menu.Text.Font, Menu.Text.Color and
    // Menu.Text.Size.
    const std::string prefix(group);
    style.font = findFont(readText(entry, (prefix + ".Font").c_str()));
    style.colour = readColour(entry, (prefix + ".Color").c_str());
    // A missing Size reads 0.
    style.size = static_cast<unsigned int>(readInteger(entry, (prefix + ".Size").c_str()));
}

// Text code needs a font, so a name that finds none falls back to the first
// font record; only with no font record at all does the style stay without one.
sf::Font* DataTheme::findFont(const char* name)
{
    const DataFont* record = database->getFont(name);
    if (record != nullptr) {
        return record->font;
    }
    // The fallback depends on font records existing when the theme is built; otherwise the style
    // gets a null font and the error is logged.
    if (database->fonts.empty()) {
        logger->write(LOG_ERR, "Theme font '%s' is missing and there is no font to use instead",
                      name != nullptr ? name : "");
        return nullptr;
    }
    // The first font record stands in, and the log names both the missing and the substitute font.
    record = database->fonts.front();
    logger->write(LOG_ERR, "Theme font '%s' is missing, using '%s'", name != nullptr ? name : "", record->name);
    return record->font;
}

} // namespace zev
