#pragma once

#include "core/util/Geometry.h"
#include "world/objects/MapObject.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

// A platform that travels back and forth along one axis inside its Tiled
// rectangle, its track, and carries what stands on it.
class MapObjectMoving : public MapObject {
public:
    // "Moving" {"Direction"} says where it first goes, "Speed" how fast and
    // "Spawn" (0..1) where on the track it starts, measured from the end its
    // motion begins at.
    MapObjectMoving(WorldHost* world, const json_t* object);

    void reset() override;
    void tick() override;
    bool canCrush() const override;
    void onLanded(PhysicsBody& landed) override;

    // Borrowed: what landed on it since its last tick.
    std::vector<PhysicsBody*> carried;
    Axis axis;
    sf::Vector2f home;
    // Its move in the last tick.
    sf::Vector2f delta;
    // Signed, along the axis.
    float speed;
    // The range of the centre on the axis.
    float rangeMin;
    float rangeMax;

private:
    void readTrack(const json_t* object, Direction direction);
};

} // namespace zev
