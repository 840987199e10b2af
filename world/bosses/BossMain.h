#pragma once

#include "core/app/Timer.h"
#include "world/bosses/Boss.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

class AnimatedSprite;
class DataSheet;
class DataSound;
class DataWeapon;

enum BossState { BOSS_WAIT = 0, BOSS_WIND_UP = 1, BOSS_ATTACK = 2, BOSS_BOULDER = 3, BOSS_DYING = 4 };

// The main boss: a head with eyes and a mouth, and two fists, in the lower
// middle of its arena. It plays a queue of attacks, as long as the difficulty
// says; each attack repeats its volley until the arena's buttons drop a
// boulder on it. With no attack left the boss dies in a chain of explosions.
class BossMain : public Boss {
public:
    // Attack kinds 1 to 9: three of the eyes, three of the mouth, three of the fists.
    static constexpr int attackKinds = 9;
    static constexpr int slamCount = 4;
    static constexpr float waitTime = 1.f;
    static constexpr float windUpTime = 1.f;
    static constexpr int deathExplosions = 15;
    static constexpr float explosionInterval = 0.2f;
    // The centre lies this far above the arena's bottom, in its middle.
    static constexpr float centreHeight = 80.f;
    static constexpr float hitBoxSize = 32.f;
    // The fists hang this far beside and below the centre, and rise this high.
    static constexpr float fistSide = 32.f;
    static constexpr float fistDrop = 16.f;
    static constexpr float liftHeight = 16.f;
    static constexpr float breakLifetime = 0.25f;
    static constexpr float breakSpeed = 200.f;

    BossMain(WorldHost* world, const json_t* object);
    ~BossMain() override;

    void onActivate() override;
    void tick() override;
    void onButtonsPressed() override;
    void onBoulderHit() override;
    void onReset() override;
    void draw() override;
    bool touches(const sf::FloatRect& rect) override;

    // Attacks of each kind of part in a fight: 3 in training, else by the
    // difficulty, easy 1, normal 2, hard 3.
    int bossRounds() const;
    void setIdle();
    void buildAttackQueue();
    void prepareAttack();
    void showWarnings();
    void startAttack();
    void animateAttack();
    void performAttack();
    void fire(const sf::Vector2f& from, const sf::Vector2f& direction);
    void fireAt(const sf::Vector2f& from, const sf::Vector2f& to);
    void spawnWarning(const sf::Color& colour, const sf::Vector2f& position);
    void spawnDeathExplosion();

    AnimatedSprite* head;
    AnimatedSprite* eyes;
    AnimatedSprite* mouth;
    AnimatedSprite* leftFist;
    AnimatedSprite* rightFist;
    DataSheet* warningSheet;
    DataSheet* explosionSheet;
    DataSheet* boulderSheet;
    DataSound* explosionSound;
    // The current attack's, looked up when it is prepared.
    DataWeapon* weapon;
    int state;
    Timer timer;
    sf::Vector2f centre;
    // The attacks still to come, front first.
    std::vector<int> queue;
    // How far each fist is raised, in pixels.
    float leftLift;
    float rightLift;
    // Degrees: the tilt of the next throw.
    float throwAngle;
    // The x of the next slam's shots.
    float slamX[slamCount];
    // The volley counter of the attack; also the death explosions' count.
    int counter;
    int attack;

private:
    void beginAttack();
    void startDying();
    void playAll(const char* animation);
    void newSlamPositions();
    float projectileRadius() const;

    void volleyFire();
    void volleyCross();
    void volleyRotate();
    void volleyAimed();
    void volleyRainbow();
    void volleySpikes();
    void volleyThrow();
    void volleySlam();

    sf::Vector2f throwMark() const;
    int throwSide() const;
};

} // namespace zev
