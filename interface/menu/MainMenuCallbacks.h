#pragma once

#include <jansson.h>

namespace zev {

// What the rows of the main menu call; the owner is the main menu state.

// The level select's pick: {"Map"} is played in training, on a private save.
void menuOnTrainingPicked(void* owner, json_t* payload);
// Each opens its panel, then shows its page.
void menuOpenTraining(void* owner, json_t* payload);
void menuOpenArcade(void* owner, json_t* payload);
void menuOpenAchievements(void* owner, json_t* payload);
// {"Highscores": true} lists the arcade boards, anything else the time boards.
void menuOpenLeaderboards(void* owner, json_t* payload);

} // namespace zev
