#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <jansson.h>

namespace zev {

class DataTrack;

// A room of the level: the camera stays inside it, and its own track plays
// the first time it is entered.
class Area {
public:
    // A "camera" layer object: its rectangle and its "Track" ("" for none).
    explicit Area(const json_t* object);
    // The whole-map area, without a track.
    explicit Area(const sf::FloatRect& rect);

    // True when this entry started the area's own track.
    bool enter();

    DataTrack* track;
    sf::FloatRect rect;
    // Set once the own track has started, and from the start without one.
    bool played;
};

} // namespace zev
