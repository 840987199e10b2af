/*
 * Main-menu row callbacks, each casting its owner back to the StateMenu. Most of them open one of
 * the state's panels and then switch to that panel's page. The training pick instead starts play
 * through progress and switches to the game state.
 */
#include "interface/menu/MainMenuCallbacks.h"

#include "core/app/Application.h"
#include "core/progress/Progress.h"
#include "interface/panels/PanelAchievements.h"
#include "interface/panels/PanelCabinet.h"
#include "interface/panels/PanelLeaderboards.h"
#include "interface/panels/PanelLevels.h"
#include "interface/states/StateMenu.h"

namespace zev {

void menuOnTrainingPicked(void* /*owner*/, json_t* payload)
{
    // Progress changes before the state switch, so STATE_GAME is entered with the training map
    // already chosen. A missing Map member passes a null name.
    progress->startTraining(json_string_value(json_object_get(payload, "Map")));
    application->setState(STATE_GAME);
}

void menuOpenTraining(void* owner, json_t* /*payload*/)
{
    StateMenu* state = static_cast<StateMenu*>(owner);
    // The panel is opened first, so it is filled before its page is shown.
    state->levels->open(MODE_TRAINING);
    state->showPage(PAGE_LEVELS);
}

// The main menu offers the games with a high score.
void menuOpenArcade(void* owner, json_t* /*payload*/)
{
    StateMenu* state = static_cast<StateMenu*>(owner);
    state->cabinet->open(true);
    state->showPage(PAGE_CABINET);
}

void menuOpenAchievements(void* owner, json_t* /*payload*/)
{
    StateMenu* state = static_cast<StateMenu*>(owner);
    state->achievements->open();
    state->showPage(PAGE_ACHIEVEMENTS);
}

void menuOpenLeaderboards(void* owner, json_t* payload)
{
    StateMenu* state = static_cast<StateMenu*>(owner);
    // A missing Highscores member counts as false.
    state->leaderboards->open(json_is_true(json_object_get(payload, "Highscores")));
    state->showPage(PAGE_LEADERBOARDS);
}

} // namespace zev
