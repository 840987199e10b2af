#pragma once

#include "core/app/TimerLoop.h"
#include "core/util/Geometry.h"
#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// A timed block: present for "Duration" seconds, absent for "Cooldown",
// in turn, the first change "Offset" seconds after a reset (a negative
// offset starts it present). Coming back, it pushes the player out of
// itself along "Push", or crushes a player with a wall that way.
class MapObjectYoku : public MapObject {
public:
    MapObjectYoku(WorldHost* world, const json_t* object);

    void reset() override;
    void tick() override;
    bool canCrush() const override;

    // The phase of the present state lasts `duration`, the absent `cooldown`;
    // only a present block is solid.
    void applyPhase();
    void pushOutPlayer();
    // Moves a body that overlaps the block out of it the shorter way.
    void pushOut(PhysicsBody& pushed);
    // That move; none when the body is clear of the block.
    sf::Vector2f wayOut(const PhysicsBody& pushed) const;

    DataSound* sound;
    TimerLoop phase;
    Axis push;
    float duration;
    float cooldown;
    float offset;
};

} // namespace zev
