#pragma once

#include "world/objects/MapObject.h"

#include <SFML/Graphics/RectangleShape.hpp>

namespace zev {

// A water area: the player swims while it touches it. Drawn over the
// characters and the back tiles, under the blocks.
class MapObjectWater : public MapObject {
public:
    MapObjectWater(WorldHost* world, const json_t* object);
    ~MapObjectWater() override;

    void drawExtra() override;
    // The player's water surface is the top of the area for the next frame.
    void onTouch() override;

    sf::RectangleShape* shape;
};

} // namespace zev
