#pragma once

#include "core/text/FontStyle.h"
#include "core/text/MenuStyle.h"

namespace zev {

class DataSound;
class DataTheme;

// The current interface theme. All pointers are borrowed from the theme
// record and stay null when the game data has no theme at all, so text code
// must check them before use.
class Style {
public:
    Style();
    ~Style();

    Style(const Style&) = delete;
    Style& operator=(const Style&) = delete;

    // Points every field at the theme named by "Game.Theme".
    void load();

    FontStyle* credits = nullptr;
    FontStyle* cutscene = nullptr;
    FontStyle* arcade = nullptr;
    MenuStyle menu;
    // The records pages cover the logo, so their box has a fill of its own.
    BoxStyle* page = nullptr;

private:
    static DataTheme* findTheme(const char* name);
    static const sf::SoundBuffer* bufferOf(const DataSound* sound);
    void apply(DataTheme* theme);
};

extern Style* style;

} // namespace zev
