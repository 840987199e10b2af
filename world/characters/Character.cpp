/*
 * Builds a character from its record and runs its life cycle: think passes the decision to the
 * controller, update advances the body, the respawn wait or the grace and the weapon, and die and
 * spawn switch it between dead and alive. The character owns its controller, body and weapon. Both
 * constructors go through init, which ends with the first spawn, so a character starts alive and
 * without grace. Update and draw do nothing off the camera's view, so a character there that is
 * dead stays dead until it is seen.
 */
#include "world/characters/Character.h"

#include "core/content/DataCharacter.h"
#include "core/content/DataSound.h"
#include "core/content/Database.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "core/util/JsonVectors.h"
#include "world/ai/AI.h"
#include "world/bodies/Body.h"
#include "world/effects/EffectSplash.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/physics/Intersection.h"
#include "world/weapons/Projectile.h"
#include "world/weapons/Weapon.h"

namespace zev {

Character::Character(WorldHost* world, const json_t* object)
    : world(world)
    , graceBlink(graceBlinkPeriod)
{
    // The map object's name picks the record, and the same object gives the start rectangle and is
    // passed on to the controller.
    init(world, database->getCharacter(json_string_value(json_object_get(object, "name"))), object,
         json_get_rect(object));
}

Character::Character(WorldHost* world, DataCharacter* data, const sf::FloatRect& start)
    : world(world)
    , graceBlink(graceBlinkPeriod)
{
    // The controller is built with no map object here.
    init(world, data, nullptr, start);
}

Character::~Character()
{
    delete ai;
    delete body;
    delete weapon;
}

void Character::init(WorldHost* host, DataCharacter* record, const json_t* object, const sf::FloatRect& startRect)
{
    world = host;
    data = record;
    // Controller, body and weapon are created here and deleted in the destructor; spawn at the end
    // calls into the body and the controller, so they must exist first.
    ai = createAI(this, record->ai, object);
    body = createBody(this, record->model);
    weapon = new Weapon(host, this, record->weapon);
    runSpeed = record->speed;
    jumpSpeed = record->jump;
    physics.init(record->hitbox);
    // Respawn is armed with its full wait, while grace is set but stopped, so the first spawn gets
    // no grace.
    respawn.set(respawnTime);
    grace.set(graceTime);
    grace.stop();
    body->setColor(record->color);
    weapon->barrel = record->barrel;
    // A character with gravity stands on its rectangle; a flying one hovers at its centre.
    if (record->gravity != 0.f) {
        // The offset is added here and subtracted again by spawn, so a walker's physics position
        // lands on the stand point itself and a flyer's on the centre minus the offset.
        start = rectStandPoint(startRect, record->hitbox) + record->offset;
    } else {
        start = rectCenter(startRect);
    }
    spawn();
}

void Character::think()
{
    if (!alive) {
        return;
    }
    if (isOnScreen()) {
        ai->think();
    } else {
        ai->thinkOffView();
    }
}

bool Character::update()
{
    // Off the view a character is frozen, dead or alive.
    if (!isOnScreen()) {
        return true;
    }
    body->update();
    if (!alive) {
        // A dead enemy leaves update with false here, so the map deletes it on its first frame
        // dead on screen.
        if (respawn.update(false)) {
            // The player waits for its respawn; an enemy goes at once.
            return team == playerTeam;
        }
        // Reached once the wait is over; spawn restarts the respawn timer for the next death.
        comeBack();
    } else {
        countGrace();
    }
    // The weapon aims from the body's offset point and is updated even while dead.
    weapon->aim(physics.position + body->offset, aim);
    weapon->update();
    // Together with the flag saved below, this plays the landing sound only on the first frame on
    // the ground.
    if (physics.onGround && !wasOnGround) {
        playSound(data->landSound);
    }
    if (physics.bounced) {
        playSound(data->jumpSound);
    }
    wasOnGround = physics.onGround;
    return true;
}

// The grace is counted from the next frame on, so none of it passes in a
// respawn wait or in a fade-in after a restart: the map does not update then.
void Character::comeBack()
{
    spawn();
    // Spawn leaves grace alone, so it is restarted here, and the blink starts its cycle again.
    grace.restart();
    graceBlink.reset();
    ai->onRespawn();
}

void Character::countGrace()
{
    if (grace.update(false)) {
        // The blink only advances while grace is still counting.
        graceBlink.update(false);
    }
}

bool Character::inGrace() const
{
    return grace.isRunning();
}

bool Character::isBodyShown() const
{
    return !inGrace() || graceBlink.on;
}

void Character::draw()
{
    if (isOnScreen() && isBodyShown()) {
        body->draw();
    }
}

bool Character::isOnScreen() const
{
    return world->map->camera->intersects(false, physics.rect);
}

void Character::walk(int direction)
{
    physics.walking = true;
    // For example, direction -1 with a run speed of 120 gives a velocity of -120.
    physics.velocity.x = static_cast<float>(direction) * runSpeed;
}

bool Character::jump()
{
    // Any water lets the character jump off the ground, as a swim stroke.
    if (!physics.onGround && physics.water == 0.f) {
        return false;
    }
    if (physics.dropThrough) {
        return false;
    }
    // Both slope values are zeroed before the upward speed is set.
    physics.slope = 0.f;
    physics.previousSlope = 0.f;
    physics.velocity.y = -jumpSpeed;
    playSound(physics.water != 0.f ? data->swimSound : data->jumpSound);
    return true;
}

void Character::interact()
{
    // Objects can only be used while standing on the ground.
    if (physics.onGround) {
        world->map->useObject(this);
    }
}

void Character::teleport(const sf::FloatRect& rect)
{
    // The character keeps its own rectangle size and stands on the target; updateRect brings the
    // rectangle in line with the new position.
    physics.position = rectStandPoint(rect, rectSize(physics.rect));
    physics.velocity = sf::Vector2f(0.f, 0.f);
    physics.onGround = true;
    physics.walking = false;
    physics.updateRect();
}

// In its grace the shot passes on, as through one of its own side.
bool Character::hitByProjectile(Projectile* shot)
{
    // Shots of its own side, spent shots, and characters that are dead or in grace all let the
    // shot pass.
    if (shot->team == team || !alive || !shot->alive || inGrace()) {
        return false;
    }
    // A hit is either the shot's ray crossing the rectangle or the two rectangles overlapping.
    if (!intersectRect(shot->ray, physics.rect) && !intersectRects(shot->physics.rect, physics.rect)) {
        return false;
    }
    // The shot is killed first, so it cannot hit anyone else.
    shot->kill();
    die();
    return true;
}

void Character::die()
{
    alive = false;
    // Stopping grace here means a death during grace does not carry the rest of it over.
    grace.stop();
    // Only the player's deaths are counted and reported to the map.
    if (team == playerTeam) {
        progress->addDeath();
        world->map->onPlayerDeath();
    }
    playSound(data->dieSound);
    world->map->effects.push_back(
        new EffectSplash(sf::Color::White, deathSplashCount, physics.position, deathSplashSpread));
}

void Character::spawn()
{
    alive = true;
    wasOnGround = true;
    physics.position = start - data->offset;
    // The respawn timer is restarted so the next death waits the full time.
    respawn.restart();
    resetState();
}

void Character::resetState()
{
    // Aim and facing are reset to point right.
    aim = sf::Vector2f(1.f, 0.f);
    facing = sf::Vector2i(1, 0);
    physics.reset();
    physics.acceleration.y = data->gravity;
    body->resetAnimation();
    ai->reset();
}

} // namespace zev
