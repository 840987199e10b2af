#pragma once

#include "core/util/Geometry.h"
#include "world/objects/MapObject.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class ParticleSystemWind;

// An air stream that drags the player along its "Direction" at "Speed"
// pixels per second, also along the ground; an updraft does not lift a
// player who stands.
class MapObjectWind : public MapObject {
public:
    MapObjectWind(WorldHost* world, const json_t* object);
    ~MapObjectWind() override;

    // The stream advances only while it is drawn.
    void drawExtra() override;
    void onTouch() override;

    ParticleSystemWind* particles;
    Direction direction;
    sf::Vector2f push;
    float speed;
};

} // namespace zev
