#pragma once

#include "core/app/Timer.h"
#include "core/app/TimerBlink.h"
#include "world/physics/PhysicsBody.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <jansson.h>

#include <cstdint>

namespace zev {

class AI;
class Body;
class DataCharacter;
class Projectile;
class Weapon;
class WorldHost;

// A living actor of the level, the player or an enemy: its record, its
// controller (which decides), its body (which draws) and the physics body
// that the map's motion moves.
class Character {
public:
    static constexpr uint8_t playerTeam = 0;
    static constexpr uint8_t enemyTeam = 1;
    // Game time a dead character waits before it comes back.
    static constexpr float respawnTime = 1.f;
    // The splash of a death: drops all the way round.
    static constexpr int deathSplashCount = 16;
    static constexpr float deathSplashSpread = 3.1415925f;
    // Game time after a return in which only death segments and crushes
    // kill, and how often the body blinks meanwhile.
    static constexpr float graceTime = 1.5f;
    static constexpr float graceBlinkPeriod = 0.1f;

    // A "character" object of the map: its "name" is the record, which must exist.
    Character(WorldHost* world, const json_t* object);
    // The player, placed on the start rectangle.
    Character(WorldHost* world, DataCharacter* data, const sf::FloatRect& start);
    ~Character();

    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    void think();
    // False when the map should delete the character now (a dead enemy).
    bool update();
    void draw();
    bool isOnScreen() const;

    void walk(int direction);
    bool jump();
    void interact();
    void teleport(const sf::FloatRect& rect);
    // A shot of the other side that meets the character kills it.
    bool hitByProjectile(Projectile* shot);
    void die();
    void spawn();
    void resetState();
    // Back from a death: enemies, the boss and shots do not hurt it yet.
    bool inGrace() const;
    // Off in every other blink of the grace.
    bool isBodyShown() const;

    WorldHost* world;
    DataCharacter* data = nullptr;
    AI* ai = nullptr;
    Body* body = nullptr;
    Weapon* weapon = nullptr;
    PhysicsBody physics;
    // Counted down only while dead and on screen.
    Timer respawn;
    // Started by a return after a death, never by the first spawn; counted
    // from the frame after, the first in which the character can move.
    Timer grace;
    TimerBlink graceBlink;
    // x: -1 left, +1 right; y: the gravity sign.
    sf::Vector2i facing;
    sf::Vector2f aim;
    // Where spawns put the character.
    sf::Vector2f start;
    float runSpeed = 0.f;
    float jumpSpeed = 0.f;
    bool alive = false;
    bool wasOnGround = false;
    // Set by the controller's constructor.
    uint8_t team = enemyTeam;

private:
    void init(WorldHost* host, DataCharacter* record, const json_t* object, const sf::FloatRect& startRect);
    void comeBack();
    void countGrace();
};

} // namespace zev
