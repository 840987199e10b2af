#pragma once

#include "core/app/Timer.h"
#include "core/util/Segment.h"
#include "world/physics/PhysicsBody.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>

namespace zev {

class AnimatedSprite;
class DataProjectile;
class Tracer;
class WorldHost;

// A shot in the map's projectile list: it waits its launch delay, flies under
// its own gravity with a trail, reflects off walls a number of times and may
// burst into fragments when it ends.
class Projectile {
public:
    // Fragments of fragments stop bursting at this depth, and no burst adds
    // any while the map holds this many shots: a record that bursts into
    // itself would otherwise multiply its shots without end.
    static constexpr int maxGeneration = 8;
    static constexpr size_t maxShots = 2048;
    // Fragments for each unit of the record's explosion count.
    static constexpr int fragmentsPerCount = 4;
    // Degrees a second of spin for each pixel a second of horizontal speed.
    static constexpr float spinFactor = 4.f;

    // Its trail joins the map's effects at once. The creator sets the team,
    // the velocity, the position and the flip, launches it and appends it
    // to the map's projectiles.
    Projectile(WorldHost* world, DataProjectile* data);
    // The trail goes on fading among the effects.
    ~Projectile();

    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    void launch();
    // False once the shot is over and the map deletes it.
    bool update();
    void draw();
    bool isOnScreen() const;
    // After a wall hit, with the shot at the hit point and the wall's normal
    // facing the shot.
    void ricochet(const sf::Vector2f& normal);
    // A shot with a lifetime flies on; any other ends here, bursting.
    void kill();

    WorldHost* world;
    DataProjectile* data;
    AnimatedSprite* sprite;
    // Owned by the map's effects.
    Tracer* tracer;
    Timer launchTimer;
    Timer lifeTimer;
    // The path swept by the last updates, tested against characters and walls.
    Segment ray;
    PhysicsBody physics;
    // Where the next ray starts.
    sf::Vector2f previous;
    bool alive;
    // Mirrored while it faces its motion.
    bool flipped;
    // The side that fired it; it hurts only the other side.
    uint8_t team;
    bool launched;
    // Reflections left.
    int ricochets;
    // The sprite's rotation, in degrees.
    float angle;
    // 0 for a shot fired, its parent's plus 1 for a fragment.
    int generation;

private:
    void burst();
    bool burstAllowed();
    void turnSprite();
};

} // namespace zev
