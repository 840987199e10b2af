#pragma once

#include "world/objects/MapObject.h"

namespace zev {

// Leads the player to the object its "Pair" names. Pairing is one-way: two
// doors lead to each other only when each names the other.
class MapObjectDoor : public MapObject {
public:
    MapObjectDoor(WorldHost* world, const json_t* object);

    void onTouch() override;
    void onUse() override;
    void link(Map& map) override;

    // The paired object's box, copied at link.
    sf::FloatRect target;
    // The Tiled id of the destination; 0 for none.
    int pair;
    // A destination was found at link.
    bool linked;
};

} // namespace zev
