#pragma once

#include "core/app/StateBase.h"

namespace zev {

class Menu;
class Picture;

// The main menu: the logo above a menu to continue or start a game, the
// options, the credits and the way out. It is built anew from the save game
// each time the state starts.
class StateMenu : public StateBase {
public:
    StateMenu();
    ~StateMenu() override;

    void frame() override;
    void handleEvent(sf::Event event) override;
    void onLanguageChanged() override;
    void onThemeChanged() override;

    Menu* menu;
    // Borrowed from its sprite record; null without one.
    Picture* logo;

private:
    void buildMenu();
    void draw();
};

} // namespace zev
