#pragma once

#include "core/app/LayerCopy.h"
#include "core/app/Process.h"
#include "core/app/Timer.h"
#include "core/util/EnumEntry.h"
#include "world/map/WorldHost.h"

#include <SFML/Graphics/Rect.hpp>

namespace zev {

class DataMap;
class Menu;
class PanelCabinet;
class PanelLevels;
class PanelMessage;
class PanelStats;

enum WorldModeValue {
    WORLD_FADE_IN = 0,
    WORLD_FADE_OUT = 1,
    WORLD_MESSAGE = 2,
    WORLD_PAUSE = 3,
    WORLD_LEVEL_SELECT = 4,
    WORLD_ARCADE = 5,
    WORLD_PLAYING = 6
};

// The pause menu's leave row by game mode: dream and replay have one.
extern const EnumEntry leaveLevelTokens[];

// Plays the current map: owns the level, the player it hands to the level,
// the pause menu and the panels over the level, and runs the fades. The level
// reaches it through the host's entry points, each of which acts only in the
// mode it is meant for, so nothing runs twice when two things ask in one frame.
class ProcessWorld : public Process, public WorldHost {
public:
    static constexpr float fadeTime = 1.0f;

    // Runs first in every world process's construction, before the map
    // loads. The game leaves it doing nothing; a replay reseeds the random
    // numbers there, so each map's play depends on that map alone.
    using StartHook = void (*)();
    static StartHook onStart;

    ProcessWorld(StateGame* owner, DataMap* record);
    ~ProcessWorld() override;

    void frame() override;
    void draw() override;
    void handleEvent(const sf::Event& event) override;
    void onLanguageChanged() override;
    void onThemeChanged() override;
    void onFlagChanged() override;

    // From the level, while playing.
    void teleport(const sf::FloatRect& target) override;
    void completeMap() override;
    void openPauseMenu() override;
    void openArcade() override;
    void openLevelSelect(int gameMode) override;
    void showMessage(const char* token) override;
    // The player came back on a map that restarts on death.
    void fadeIn() override;
    bool saveMovedOn() const override;

    // From the pause menu.
    void resume();
    void leaveMap();
    // From the level select.
    void travelTo(const char* mapName, const char* modeName);

    PanelMessage* message;
    PanelStats* stats;
    PanelLevels* levels;
    PanelCabinet* cabinet;
    Menu* pauseMenu;
    int mode;
    Timer fader;
    // Where the player started: the saved checkpoint, else the spawn tile.
    sf::FloatRect start;
    // Set once this world has moved the save game to another map.
    bool movedOn = false;

private:
    void buildPauseMenu();
    void updateMode();
    void overlayMode();
    void setMode(int value);
    void startFadeOut();

    // The world's layers as last drawn, drawn back while the map is not
    // updated: a still level under a panel or a fade is not drawn again.
    LayerCopy stillWorld;
};

} // namespace zev
