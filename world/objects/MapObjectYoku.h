#pragma once

#include "core/app/TimerLoop.h"
#include "core/util/Geometry.h"
#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// A timed block: present for "Duration" seconds, absent for "Cooldown",
// in turn, the first change "Offset" seconds after a reset (a negative
// offset starts it present). Coming back, it pushes the player out of
// itself along "Push"; a player with a wall that way goes aside or out the
// other way, and is crushed where it can go nowhere.
class MapObjectYoku : public MapObject {
public:
    // The way out past the block may be as long as the block, give or take
    // the rounding of positions.
    static constexpr float sizeSlack = 0.001f;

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
    // The moves that put the body's right and bottom sides on the block's
    // left and top (a), and its left and top sides on the block's right and
    // bottom (b).
    void exits(const PhysicsBody& pushed, sf::Vector2f& a, sf::Vector2f& b) const;
    // Where a body whose way out `move` is walled goes instead; false when
    // nowhere is free.
    bool findEscape(const PhysicsBody& pushed, const sf::Vector2f& move, sf::Vector2f& escape) const;

    DataSound* sound;
    TimerLoop phase;
    Axis push;
    float duration;
    float cooldown;
    float offset;
};

} // namespace zev
