#pragma once

#include <jansson.h>

namespace zev {

// What the rows of the main menu, the pause menu and the level select call.

// The payload names a state ("menu", "credits", "end").
void menuSetState(void* owner, json_t* payload);
// {"New": true, "Difficulty": name} starts a new game; {"New": false} the saved one.
void menuStartGame(void* owner, json_t* payload);
// The owner is the world process.
void menuResume(void* owner, json_t* payload);
void menuLeaveLevel(void* owner, json_t* payload);
// {"Map", "Mode"} from the world's level select.
void worldOnLevelPicked(void* owner, json_t* payload);

// The owner is the level select.
void levelsOnHighlight(void* owner, const char* name);
void levelsOnBack(void* owner, json_t* payload);
void levelsOnPick(void* owner, json_t* payload);

} // namespace zev
