#pragma once

#include "core/app/StateBase.h"

namespace zev {

class DataMap;
class Process;

// Plays the campaign: one process at a time, the current map's intro or its
// world, chosen by the save game's level stage, and after a completed map
// its outro. A finished process is replaced in the same frame; after the
// last map the finish page follows, after training the menu.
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
    // The world of `map` was completed, where cut-scenes apply: its closing
    // cut-scene plays before the process of the save's new map and stage.
    void closeMap(DataMap* map);
    // A cut-scene ran in this frame, even one that ended in it.
    bool cutsceneShown() const;

    // Null until the first process, and while there is no map to play.
    Process* process;

private:
    void endProcess();
    void setProcess(Process* next);
    void startClosingScene();

    // The completed map whose closing cut-scene is still to play, or null.
    DataMap* completed;
    bool cutsceneRan;
};

} // namespace zev
