#pragma once

#include "core/app/Timer.h"
#include "world/objects/MapObject.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class DataNPC;

// True when every member of `check` names a save-game flag whose state is the
// member's value; a null or empty object always holds.
bool speechConditionHolds(const json_t* check);

// A character that stands, may wander within its Tiled rectangle, and says
// the first of its speech lines whose condition holds.
class MapObjectNPC : public MapObject {
public:
    // A wandering character picks no point nearer than this.
    static constexpr float minimumWalk = 16.0f;
    static constexpr float minimumStand = 3.0f;
    static constexpr float maximumStand = 5.0f;

    MapObjectNPC(WorldHost* world, const json_t* object);

    void reset() override;
    void tick() override;
    void onTouch() override;
    void onUse() override;

    void stand();
    void walkToRandomPoint();

    // Null when the record or its model is missing: such a character stands
    // unseen and says nothing.
    DataNPC* npc;
    // A Direction: the side it faces at reset.
    int face;
    Timer standTimer;
    sf::Vector2f home;
    bool walking;
    float targetX;
    // The centre's range while walking: the sprite stays inside the Tiled rectangle.
    float minX;
    float maxX;

private:
    static DataNPC* findVisible(const json_t* object);
    bool wanders() const;
    bool hasRoomToWalk() const;
    void walk();
};

} // namespace zev
