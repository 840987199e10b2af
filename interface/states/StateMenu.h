#pragma once

#include "core/app/StateBase.h"

namespace zev {

class Menu;
class PanelAchievements;
class PanelCabinet;
class PanelLeaderboards;
class PanelLevels;
class Picture;

// The pages of the main menu state: the menu and the panels it opens.
enum MenuPageValue { PAGE_MAIN = 0, PAGE_LEVELS, PAGE_CABINET, PAGE_ACHIEVEMENTS, PAGE_LEADERBOARDS };

// The main menu under the logo, and the panels it opens in its place. The
// menu is built from the save game and the records each time the state
// starts, and keeps its folder while a panel is shown.
class StateMenu : public StateBase {
public:
    StateMenu();
    ~StateMenu() override;

    void frame() override;
    void handleEvent(sf::Event event) override;
    void onLanguageChanged() override;
    void onThemeChanged() override;

    // The callbacks open a panel, then show its page.
    void showPage(int value);

    Menu* menu;
    // Borrowed from the sprite record; null when the record is missing.
    Picture* logo;
    // The level select, for training.
    PanelLevels* levels;
    PanelAchievements* achievements;
    PanelLeaderboards* leaderboards;
    PanelCabinet* cabinet;
    int page;

private:
    void placeLogo();
    void buildMenu();
    void addPlayRows(bool saved, bool finished);
    void addStartRows();
    void addRecordsRows();
    void updatePage();
    void draw();
    void drawPage();
    void checkPageClosed();
    bool isPageOpen() const;
};

} // namespace zev
