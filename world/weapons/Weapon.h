#pragma once

#include "core/app/TimerLoop.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

class Character;
class DataWeapon;
class WorldHost;

// A character's gun: once an enemy controller switches its autofire on, it
// fires on its own every period, from its origin along its aim.
class Weapon {
public:
    // The record may be null: such a weapon never fires.
    Weapon(WorldHost* world, Character* owner, DataWeapon* data);

    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    void aim(const sf::Vector2f& point, const sf::Vector2f& direction);
    // One shot at most, however many periods the step held.
    void update();
    void fire();
    // 0 switches autofire off; any other period fires at the next update. A
    // period that is not positive never ends, so it never fires.
    void setCooldown(float seconds);
    // With autofire on, the first shot waits this long.
    void setOffset(float seconds);

    WorldHost* world;
    Character* owner;
    DataWeapon* data;
    TimerLoop autofireTimer;
    // Where the shots come from.
    sf::Vector2f position;
    bool autofire;
    // Radians.
    float angle;
    // Shots appear this far from the origin.
    float barrel;
};

} // namespace zev
