#pragma once

#include <jansson.h>

namespace zev {

// What the option rows call after they changed their value in the settings
// node; they take nothing from their arguments.

// The language named by "Game.Language": the current state and the
// achievement banner translate their texts again.
void optionsOnLanguage(void* owner, json_t* payload);
// The theme named by "Game.Theme": the current state, the play-time text and
// the achievement banner restyle.
void optionsOnTheme(void* owner, json_t* payload);
// The window is made again from the settings.
void optionsOnFullscreen(void* owner, json_t* payload);
void optionsOnSmooth(void* owner, json_t* payload);
void optionsOnFrameRate(void* owner, json_t* payload);
// Either slider: both volumes are read again.
void optionsOnVolume(void* owner, json_t* payload);

} // namespace zev
