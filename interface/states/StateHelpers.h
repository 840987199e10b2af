#pragma once

#include <SFML/Window/Event.hpp>

namespace zev {

// What the title, credits and finish states (and the cut-scenes) share.

// A key press, a mouse button release or a joystick button press; nothing
// else, not releases of keys or joystick buttons, nor moves.
bool isAnyKey(const sf::Event& event);

// Plays, fading in, the track named at a dotted path of the data tree's
// "Meta"; a missing name or record plays nothing.
void playMetaTrack(const char* path);

// The background star field behind the interface screens: its update (new
// stars), then the particles' update and draw.
void updateStarField();
void drawStarField();

} // namespace zev
