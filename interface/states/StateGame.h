#pragma once

#include "core/app/StateBase.h"

namespace zev {

class DataMap;
class Process;

// Plays the campaign: one process at a time, the current map's intro, its
// world or its outro, chosen by the save game's level stage. A finished
// process is replaced in the same frame; after the last map the finish page
// follows, after training the menu.
class StateGame : public StateBase {
public:
    StateGame();
    ~StateGame() override;

    void frame() override;
    void handleEvent(sf::Event event) override;
    void onLanguageChanged() override;
    void onThemeChanged() override;

    void startProcess();
    void onProcessFinished();
    // The world of the map, or null (and the menu requested) when the map
    // cannot be played.
    Process* startWorld(DataMap* map);

    // Null until the first process, and while there is no map to play.
    Process* process;
};

} // namespace zev
