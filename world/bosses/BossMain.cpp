#include "world/bosses/BossMain.h"

#include "core/content/ContentReaders.h"
#include "core/content/DataBoss.h"
#include "core/content/DataProjectile.h"
#include "core/content/DataSheet.h"
#include "core/content/DataSound.h"
#include "core/content/DataWeapon.h"
#include "core/content/Database.h"
#include "core/media/AnimatedSprite.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "world/characters/Character.h"
#include "world/effects/EffectBreak.h"
#include "world/effects/EffectFall.h"
#include "world/effects/EffectSheet.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/physics/Intersection.h"
#include "world/weapons/Projectile.h"

#include <cmath>

namespace zev {

namespace {

constexpr float degreesToRadians = 0.017453292f;

// The tilt of a throw, either way, in degrees.
constexpr float throwSpread = 30.f;
// Warnings of the throws and spikes are this far above the centre.
constexpr float markHeight = 128.f;
// The slams' warnings are this far below the centre.
constexpr float slamMarkDrop = 48.f;
// Before a slam, its warnings show for this long.
constexpr float slamWarning = 1.f;
// The eyes, either side of the centre, and the mouth below it.
const sf::Vector2f leftEye(-6.f, 1.f);
const sf::Vector2f rightEye(6.f, 1.f);
const sf::Vector2f mouthOffset(0.f, 10.f);
// The throws leave the fists this far above the centre.
constexpr float throwDrop = -16.f;
// Kind 2: pairs 0.4 s apart, three to a burst.
constexpr int crossBurst = 3;
constexpr float crossGap = 0.4f;
constexpr float crossPause = 1.f;
// Kind 3: the volley counter runs from -14 to 11.
constexpr int rotateFirst = -14;
constexpr int rotateEnd = 12;

const sf::Color red(255, 100, 100, 255);
const sf::Color magenta(255, 100, 255, 255);
const sf::Color yellow(255, 255, 100, 255);
const sf::Color white(255, 255, 255, 255);

enum AttackPart { PART_NONE = 0, PART_EYES = 1, PART_MOUTH = 2, PART_FISTS = 3 };

// What an attack kind plays and fires.
struct AttackKind {
    AttackPart part;
    const char* animation;
    // The member of the record's "Weapon": only its projectile and speed count.
    const char* weapon;
    // Between volleys.
    float period;
    // Kinds without one fire one period after their preparation.
    bool windUp;
};

const AttackKind attackKinds[BossMain::attackKinds] = {
    {PART_EYES,  "Fire",    "Explosion", 1.f,   true },
    {PART_EYES,  "Cross",   "Cross",     1.f,   true },
    {PART_EYES,  "Rotate",  "Cross",     0.45f, true },
    {PART_MOUTH, "Fire",    "Fireball",  2.f,   true },
    {PART_MOUTH, "Blade",   "Blade",     2.f,   true },
    {PART_MOUTH, "Rainbow", "Cross",     1.f,   true },
    {PART_NONE,  nullptr,   "Spike",     0.75f, false},
    {PART_FISTS, "Up",      "Throw",     2.f,   true },
    {PART_NONE,  nullptr,   "Slam",      2.5f,  false},
};

// The warnings shown when an attack is prepared, around the centre.
const sf::Vector2f rotateMarks[] = {
    {96.f,  16.f},
    {-96.f, 16.f}
};
const sf::Vector2f rainbowMarks[] = {
    {0.f,    -112.f},
    {80.f,   -96.f },
    {-80.f,  -96.f },
    {120.f,  -24.f },
    {-120.f, -24.f }
};
const sf::Vector2f spikeMarks[] = {
    {0.f,    -128.f},
    {72.f,   -128.f},
    {-72.f,  -128.f},
    {144.f,  -128.f},
    {-144.f, -128.f}
};

struct Warnings {
    sf::Color colour;
    // One at the target, else the marks.
    bool atTarget;
    const sf::Vector2f* marks;
    int count;
};

// The throw's warning is at the next throw's mark; the slam's come during the attack.
const Warnings attackWarnings[BossMain::attackKinds] = {
    {red,     true,  nullptr,      0},
    {magenta, true,  nullptr,      0},
    {magenta, false, rotateMarks,  2},
    {red,     true,  nullptr,      0},
    {white,   true,  nullptr,      0},
    {magenta, false, rainbowMarks, 5},
    {yellow,  false, spikeMarks,   5},
    {yellow,  false, nullptr,      0},
    {yellow,  false, nullptr,      0},
};

int rowOf(int attack)
{
    return clamp(attack, 1, BossMain::attackKinds) - 1;
}

const AttackKind& kindOf(int attack)
{
    return attackKinds[rowOf(attack)];
}

// Kind 6: the fans of the rainbow, five shots then six.
const sf::Vector2f rainbowFive[] = {
    {0.f,  -1.f},
    {4.f,  -1.f},
    {-4.f, -1.f},
    {-2.f, -3.f},
    {2.f,  -3.f},
};
const sf::Vector2f rainbowSix[] = {
    {6.f,  1.f },
    {-6.f, 1.f },
    {4.f,  -3.f},
    {-4.f, -3.f},
    {-1.f, -3.f},
    {1.f,  -3.f},
};

// Kind 7: each spike falls somewhere in its own stretch beside the centre.
struct Range {
    float from;
    float to;
};
const Range spikeRanges[] = {
    {-150.f, -90.f},
    {-90.f,  -30.f},
    {-30.f,  30.f },
    {30.f,   90.f },
    {90.f,   150.f},
};

float frameHeight(const DataSheet* record)
{
    return record != nullptr ? record->sheet->frameSize.y : 0.f;
}

} // namespace

BossMain::BossMain(WorldHost* world, const json_t* object)
    : Boss(world, object)
    , head(new AnimatedSprite(database->getModel(readText(data->model, "Head"))))
    , eyes(new AnimatedSprite(database->getModel(readText(data->model, "Eyes"))))
    , mouth(new AnimatedSprite(database->getModel(readText(data->model, "Mouth"))))
    , leftFist(new AnimatedSprite(database->getModel(readText(data->model, "Fist"))))
    , rightFist(new AnimatedSprite(database->getModel(readText(data->model, "Fist"))))
    , warningSheet(database->getSheet(readText(data->gfx, "Warning")))
    , explosionSheet(database->getSheet(readText(data->gfx, "Explosion")))
    , boulderSheet(database->getSheet(readText(data->gfx, "Boulder")))
    , explosionSound(database->getSound(readText(data->sfx, "Explosion")))
    , weapon(nullptr)
    , state(BOSS_WAIT)
    , centre(arena.left + arena.width / 2.f, arena.top + arena.height - centreHeight)
    , leftLift(0.f)
    , rightLift(0.f)
    , throwAngle(0.f)
    , slamX{}
    , counter(0)
    , attack(0)
{
    rightFist->scale.x = -1.f;
    // The queue comes with the map's first reset, before play.
    timer.set(waitTime);
    setIdle();
}

BossMain::~BossMain()
{
    delete head;
    delete eyes;
    delete mouth;
    delete leftFist;
    delete rightFist;
}

// The first wait starts with the fight, since the boss ticks only while it runs.
void BossMain::onActivate()
{
}

int BossMain::bossRounds() const
{
    if (progress->mode == MODE_TRAINING) {
        return 3;
    }
    switch (progress->difficulty) {
    case DIFFICULTY_NORMAL:
        return 2;
    case DIFFICULTY_HARD:
        return 3;
    default:
        return 1;
    }
}

void BossMain::setIdle()
{
    leftLift = 0.f;
    rightLift = 0.f;
    leftFist->rotation = 0.f;
    rightFist->rotation = 0.f;
    playAll("Idle");
}

void BossMain::playAll(const char* animation)
{
    head->play(animation);
    eyes->play(animation);
    mouth->play(animation);
    leftFist->play(animation);
    rightFist->play(animation);
}

void BossMain::onReset()
{
    state = BOSS_WAIT;
    leftLift = 0.f;
    rightLift = 0.f;
    timer.set(waitTime);
    setIdle();
    buildAttackQueue();
}

// Each group of three holds one attack of the eyes, one of the mouth and
// one of the fists, in random order, and no kind comes twice.
void BossMain::buildAttackQueue()
{
    queue.clear();
    std::vector<int> eyeAttacks = {1, 2, 3};
    std::vector<int> mouthAttacks = {4, 5, 6};
    std::vector<int> fistAttacks = {7, 8, 9};
    shuffle(eyeAttacks);
    shuffle(mouthAttacks);
    shuffle(fistAttacks);
    for (int i = 0; i < bossRounds(); ++i) {
        queue.push_back(eyeAttacks[static_cast<size_t>(i)]);
        queue.push_back(mouthAttacks[static_cast<size_t>(i)]);
        queue.push_back(fistAttacks[static_cast<size_t>(i)]);
        shuffle(queue, 3 * i, 3);
    }
}

void BossMain::tick()
{
    switch (state) {
    case BOSS_WAIT:
        if (!timer.update(false)) {
            beginAttack();
        }
        break;
    case BOSS_WIND_UP:
        if (!timer.update(false)) {
            state = BOSS_ATTACK;
            startAttack();
        }
        break;
    case BOSS_ATTACK:
        // An attack never ends by itself: it repeats until the boulder falls.
        timer.update(false);
        animateAttack();
        if (!timer.isRunning()) {
            timer.restart();
            performAttack();
        }
        break;
    case BOSS_DYING:
        if (!timer.update(false)) {
            timer.restart();
            spawnDeathExplosion();
            ++counter;
            if (counter == deathExplosions) {
                defeated = true;
            }
        }
        break;
    default:
        // The falling boulder calls back.
        break;
    }
}

// The end of a wait: the next attack winds up, and the first of the
// shuffled buttons becomes pressable.
void BossMain::beginAttack()
{
    // Only a boss that was never reset has no queue; with no attack left it is beaten.
    if (queue.empty()) {
        startDying();
        return;
    }
    counter = 0;
    state = BOSS_WIND_UP;
    attack = queue.front();
    queue.erase(queue.begin());
    timer.set(windUpTime);
    prepareAttack();
    showWarnings();
    enableFirstButton();
}

void BossMain::prepareAttack()
{
    const AttackKind& kind = kindOf(attack);
    switch (kind.part) {
    case PART_EYES:
        eyes->play(kind.animation);
        break;
    case PART_MOUTH:
        mouth->play(kind.animation);
        break;
    case PART_FISTS:
        leftFist->play(kind.animation);
        rightFist->play(kind.animation);
        break;
    default:
        break;
    }
    weapon = database->getWeapon(readText(data->weapon, kind.weapon));
    if (!kind.windUp) {
        timer.stop();
    }
    switch (attack) {
    case 3:
        counter = rotateFirst;
        break;
    case 8:
        throwAngle = randomSpread(throwSpread);
        break;
    case 9:
        counter = 1;
        newSlamPositions();
        break;
    default:
        break;
    }
}

// Each slam lands 8 to 52 or 60 to 104 pixels in from a side of the arena.
void BossMain::newSlamPositions()
{
    const float left = rectSide(DIRECTION_LEFT, arena);
    const float right = rectSide(DIRECTION_RIGHT, arena);
    slamX[0] = left + randomFloat(8.f, 52.f);
    slamX[1] = left + randomFloat(60.f, 104.f);
    slamX[2] = right - randomFloat(8.f, 52.f);
    slamX[3] = right - randomFloat(60.f, 104.f);
}

void BossMain::showWarnings()
{
    const Warnings& shown = attackWarnings[rowOf(attack)];
    if (shown.atTarget) {
        if (target != nullptr) {
            spawnWarning(shown.colour, target->physics.position);
        }
        return;
    }
    for (int i = 0; i < shown.count; ++i) {
        spawnWarning(shown.colour, centre + shown.marks[i]);
    }
    if (attack == 8) {
        spawnWarning(shown.colour, throwMark());
    }
}

void BossMain::startAttack()
{
    const AttackKind& kind = kindOf(attack);
    timer.set(kind.period);
    // The first volley comes in the attack's first frame.
    if (kind.windUp) {
        timer.stop();
    }
}

void BossMain::animateAttack()
{
    const float p = timer.getProgress(false);
    switch (attack) {
    case 7:
        // The fists take turns: each rises and comes down as its volley fires.
        if (!timer.isRunning()) {
            counter = 1 - counter;
        }
        leftLift = 0.f;
        rightLift = 0.f;
        if (counter == 1) {
            leftLift = std::sin(p * p * pi) * liftHeight;
        } else {
            rightLift = std::sin(p * p * pi) * liftHeight;
        }
        break;
    case 8:
        // The fist about to throw is tilted.
        leftFist->rotation = counter != 0 ? throwAngle : 0.f;
        rightFist->rotation = counter != 0 ? 0.f : throwAngle;
        break;
    case 9:
        leftLift = std::sin(p * p * p * p * pi) * liftHeight;
        rightLift = leftLift;
        if (counter != 0 && timer.left < slamWarning) {
            counter = 0;
            for (float x : slamX) {
                spawnWarning(yellow, sf::Vector2f(x, centre.y + slamMarkDrop));
            }
        }
        break;
    default:
        break;
    }
}

void BossMain::performAttack()
{
    switch (attack) {
    case 1:
        volleyFire();
        break;
    case 2:
        volleyCross();
        break;
    case 3:
        volleyRotate();
        break;
    case 4:
    case 5:
        volleyAimed();
        break;
    case 6:
        volleyRainbow();
        break;
    case 7:
        volleySpikes();
        break;
    case 8:
        volleyThrow();
        break;
    case 9:
        volleySlam();
        break;
    default:
        break;
    }
}

// The shot is made where the player stands.
void BossMain::volleyFire()
{
    if (target == nullptr) {
        return;
    }
    const sf::Vector2f t = target->physics.position;
    spawnWarning(red, t);
    fire(t, sf::Vector2f(0.f, 1.f));
}

// One shot from each eye toward the point a third of the way to the target.
void BossMain::volleyCross()
{
    if (target != nullptr) {
        const sf::Vector2f aim = centre + (target->physics.position - centre) / 3.f;
        fireAt(centre + leftEye, aim);
        fireAt(centre + rightEye, aim);
    }
    counter = (counter + 1) % crossBurst;
    timer.set(counter != 0 ? crossGap : crossPause);
}

// Two beams sweep from below the horizontal outwards, up to straight up
// and out again: 26 volleys to a cycle.
void BossMain::volleyRotate()
{
    const float k = static_cast<float>(std::abs(counter));
    fire(centre + leftEye, vectorFromAngle(-pi * (k + 12.f) / 24.f));
    fire(centre + rightEye, vectorFromAngle(-pi * (12.f - k) / 24.f));
    ++counter;
    if (counter == rotateEnd) {
        counter = rotateFirst;
    }
}

void BossMain::volleyAimed()
{
    if (target != nullptr) {
        fireAt(centre, target->physics.position);
    }
}

// The fan alternates, starting with the five-shot one.
void BossMain::volleyRainbow()
{
    const sf::Vector2f from = centre + mouthOffset;
    if (counter == 0) {
        for (const sf::Vector2f& direction : rainbowFive) {
            fire(from, direction);
        }
    } else {
        for (const sf::Vector2f& direction : rainbowSix) {
            fire(from, direction);
        }
    }
    counter = counter == 0 ? 1 : 0;
}

void BossMain::volleySpikes()
{
    const float top = arena.top + projectileRadius();
    for (const Range& range : spikeRanges) {
        fire(sf::Vector2f(centre.x + randomFloat(range.from, range.to), top), sf::Vector2f(0.f, -1.f));
    }
}

// Upwards, tilted by the angle, from the fist whose turn it is; then the
// next throw's mark.
void BossMain::volleyThrow()
{
    const int side = throwSide();
    AnimatedSprite* fist = side < 0 ? leftFist : rightFist;
    fist->play("Throw");
    fist->animator.restart();
    const float a = throwAngle * degreesToRadians;
    fire(sf::Vector2f(centre.x + static_cast<float>(side) * fistSide, centre.y + throwDrop),
         sf::Vector2f(std::sin(a), -std::cos(a)));
    counter = counter == 0 ? 1 : 0;
    throwAngle = randomSpread(throwSpread);
    spawnWarning(yellow, throwMark());
}

// -1, the left fist, when the counter is set; else +1, the right one.
int BossMain::throwSide() const
{
    return counter != 0 ? -1 : 1;
}

sf::Vector2f BossMain::throwMark() const
{
    return centre +
        sf::Vector2f(static_cast<float>(throwSide()) * fistSide + std::tan(throwAngle * degreesToRadians) * markHeight,
                     -markHeight);
}

void BossMain::volleySlam()
{
    const float floor = rectSide(DIRECTION_DOWN, arena) - projectileRadius();
    for (float x : slamX) {
        fire(sf::Vector2f(x, floor), sf::Vector2f(0.f, -1.f));
    }
    counter = 1;
    newSlamPositions();
}

float BossMain::projectileRadius() const
{
    return weapon != nullptr && weapon->projectile != nullptr ? weapon->projectile->radius : 0.f;
}

// Without a weapon, or one without a projectile, nothing is fired and the
// attack's timing goes on; start-up has reported the missing record. A shot
// aimed at its own starting point has no direction and is not fired either.
void BossMain::fire(const sf::Vector2f& from, const sf::Vector2f& direction)
{
    const sf::Vector2f heading = normalize(direction);
    if (weapon == nullptr || weapon->projectile == nullptr || heading == sf::Vector2f(0.f, 0.f)) {
        return;
    }
    Projectile* shot = new Projectile(world, weapon->projectile);
    shot->team = Character::enemyTeam;
    shot->physics.velocity = heading * weapon->speed;
    shot->physics.position = from;
    shot->flipped = shot->physics.velocity.x < 0.f;
    shot->launch();
    world->map->projectiles.push_back(shot);
    playSound(weapon->shot);
}

void BossMain::fireAt(const sf::Vector2f& from, const sf::Vector2f& to)
{
    fire(from, to - from);
}

// At the sheet's own scale, tinted.
void BossMain::spawnWarning(const sf::Color& colour, const sf::Vector2f& position)
{
    EffectSheet* warning = new EffectSheet(warningSheet, position, frameHeight(warningSheet));
    warning->sprite->setColor(colour);
    world->map->effects.push_back(warning);
}

void BossMain::spawnDeathExplosion()
{
    const float dy = randomFloat(-8.f, 16.f);
    const float dx = randomFloat(-32.f, 32.f);
    world->map->effects.push_back(
        new EffectSheet(explosionSheet, centre + sf::Vector2f(dx, dy), frameHeight(explosionSheet)));
    playSound(explosionSound);
}

// The last button: the screen is cleared of shots and the boulder drops
// from above the arena onto the boss.
void BossMain::onButtonsPressed()
{
    setIdle();
    resetButtons();
    world->map->deleteProjectiles();
    const sf::Vector2f from(centre.x, arena.top - frameHeight(boulderSheet) / 2.f);
    world->map->effects.push_back(new EffectFall(this, boulderSheet, from, centre.y));
    state = BOSS_BOULDER;
}

void BossMain::onBoulderHit()
{
    Map* map = world->map;
    map->effects.push_back(new EffectSheet(explosionSheet, centre, frameHeight(explosionSheet)));
    const sf::Sprite* piece = boulderSheet != nullptr ? boulderSheet->sheet->getFrame(0) : nullptr;
    map->effects.push_back(new EffectBreak(piece, centre, breakLifetime, breakSpeed));
    playSound(explosionSound);
    if (!queue.empty()) {
        timer.set(waitTime);
        state = BOSS_WAIT;
        return;
    }
    startDying();
}

void BossMain::startDying()
{
    timer.set(explosionInterval);
    counter = 0;
    state = BOSS_DYING;
    playAll("Dead");
}

void BossMain::draw()
{
    head->update();
    eyes->update();
    mouth->update();
    leftFist->update();
    rightFist->update();
    head->draw(centre);
    eyes->draw(centre);
    mouth->draw(centre);
    leftFist->draw(centre + sf::Vector2f(-fistSide, fistDrop - leftLift));
    rightFist->draw(centre + sf::Vector2f(fistSide, fistDrop - rightLift));
}

// Three fixed boxes, the head and the two fists at rest: they do not
// follow the lifts, and they hurt in every state.
bool BossMain::touches(const sf::FloatRect& rect)
{
    const sf::Vector2f size(hitBoxSize, hitBoxSize);
    const sf::FloatRect boxes[] = {
        {centre + sf::Vector2f(-16.f, -16.f), size},
        {centre + sf::Vector2f(-48.f, 0.f),   size},
        {centre + sf::Vector2f(16.f,  0.f),   size},
    };
    for (const sf::FloatRect& box : boxes) {
        if (intersectRects(rect, box)) {
            return true;
        }
    }
    return false;
}

} // namespace zev
