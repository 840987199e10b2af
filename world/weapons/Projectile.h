#pragma once

#include "core/util/Segment.h"
#include "world/physics/PhysicsBody.h"

#include <cstdint>

namespace zev {

// A shot in the map's projectile list. This holds what the map reads of a
// shot; its flight, its sprite and its trail belong to the weapon code.
class Projectile {
public:
    Projectile();
    ~Projectile();

    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    // False once the shot is over and the map deletes it.
    bool update();
    void draw();

    // The path swept by the last updates, tested against characters and walls.
    Segment ray;
    PhysicsBody physics;
    bool alive;
    bool launched;
    // The side that fired it; it hurts only the other side.
    uint8_t team;
};

} // namespace zev
