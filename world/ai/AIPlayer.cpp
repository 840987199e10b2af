#include "world/ai/AIPlayer.h"

#include "core/app/Screen.h"
#include "core/content/DataCharacter.h"
#include "core/content/DataMap.h"
#include "core/content/DataSound.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/progress/Progress.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "world/bodies/Body.h"
#include "world/characters/Character.h"
#include "world/effects/EffectBubble.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/physics/PhysicsSegment.h"

namespace zev {

namespace {

const Control& control(ControlActionValue action)
{
    return *controls->controls[action];
}

} // namespace

AIPlayer::AIPlayer(Character* owner, const json_t*)
    : AI(owner)
    , splashSound(
          database->getSound(json_string_value(json_object_get_branch(dataStore->data, "Data.Game.Meta.SFX.Splash"))))
    , jumpLock(false)
    , wasInWater(false)
{
    owner->team = Character::playerTeam;
    bubbleTimer.set(bubblePeriod);
}

void AIPlayer::prepareStep()
{
    PhysicsBody& body = owner->physics;
    const bool inWater = body.water != 0.f;
    applyGroundPhysics();
    releaseBubbles(inWater);
    owner->facing.y = body.gravity;
    scaleToWater(inWater);
    if (inWater) {
        if (body.gravity > 0) {
            body.velocity.y = clamp(body.velocity.y, -riseLimit, sinkLimit);
        } else {
            body.velocity.y = clamp(body.velocity.y, -sinkLimit, riseLimit);
        }
        if (!wasInWater) {
            playSound(splashSound);
        }
    }
    wasInWater = inWater;
}

// The first bubble rises one period after entering the water, then one a period.
void AIPlayer::releaseBubbles(bool inWater)
{
    if (!inWater) {
        bubbleTimer.restart();
        return;
    }
    if (bubbleTimer.update(false)) {
        return;
    }
    const PhysicsBody& body = owner->physics;
    owner->world->map->effects.push_back(new EffectBubble(body.position, body.water));
    bubbleTimer.restart();
}

// Acceleration, jump and running speed come from the record every frame.
void AIPlayer::scaleToWater(bool inWater)
{
    PhysicsBody& body = owner->physics;
    const float factor = inWater ? waterFactor : 1.f;
    const float gravity = static_cast<float>(body.gravity);
    body.acceleration.y = gravity * (owner->data->gravity * factor);
    owner->jumpSpeed = gravity * (owner->data->jump * factor);
    owner->runSpeed = factor * owner->data->speed;
}

void AIPlayer::decide()
{
    PhysicsBody& body = owner->physics;
    jumpLock = jumpLock && control(ACTION_JUMP).down;
    // No inertia: the character stops at once when no direction is held.
    body.velocity.x = 0.f;
    body.walking = false;
    body.dropThrough = control(ACTION_DOWN).down;
    if (control(ACTION_LEFT).down) {
        owner->facing.x = -1;
        owner->walk(-1);
    }
    // With both held the later one wins.
    if (control(ACTION_RIGHT).down) {
        owner->facing.x = 1;
        owner->walk(1);
    }
    // A press that finds the body in the air is lost.
    if (control(ACTION_JUMP).pressed && !jumpLock && owner->jump()) {
        jumpLock = true;
    }
    if (control(ACTION_UP).pressed) {
        owner->interact();
    }
    pauseOnMenu();
}

void AIPlayer::thinkOffView()
{
    pauseOnMenu();
}

void AIPlayer::pauseOnMenu()
{
    if (control(ACTION_MENU).pressed) {
        owner->world->openPauseMenu();
    }
}

// A spawn in water plays no splash; the next preparation sets the real value.
void AIPlayer::reset()
{
    jumpLock = false;
    wasInWater = true;
}

void AIPlayer::onRespawn()
{
    Map* map = owner->world->map;
    map->camera->update();
    if (map->data->restartOnDeath) {
        map->camera->update();
        map->reset();
        owner->world->fadeIn();
        progress->levelTime = 0.f;
        screen->setBrightness(0.f);
    } else {
        owner->body->spawnEffect();
    }
}

// Enemies do not see death segments; only the player dies on them.
void AIPlayer::onContact(PhysicsSegment* segment)
{
    if (segment->kind == PHYS_DEATH) {
        owner->die();
    }
}

} // namespace zev
