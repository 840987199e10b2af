#pragma once

#include "core/content/DataContent.h"
#include "core/text/BoxStyle.h"
#include "core/text/FontStyle.h"

#include <SFML/System/String.hpp>
#include <jansson.h>

namespace zev {

class DataSound;

// An interface theme: text styles, the box style and the opaque one of the
// full pages, the menu's selector and sounds.
// Fonts and sounds are borrowed from the font and sound records it names.
class DataTheme : public DataContent {
public:
    struct Menu {
        FontStyle text;
        sf::String selector;
    };

    explicit DataTheme(const json_t* entry);
    ~DataTheme() override;

    FontStyle arcade;
    FontStyle credits;
    FontStyle cutscene;
    BoxStyle box;
    BoxStyle page;
    Menu menu;
    DataSound* back;
    DataSound* blip;
    DataSound* pick;

private:
    static void readFontStyle(const json_t* entry, const char* group, FontStyle& style);
    static sf::Font* findFont(const char* name);
};

} // namespace zev
