/*
 * Dashes at a target that lines up with its axis. While dashing, decide drives the body at running
 * speed; while waiting, it lets the wait timer run out and then searches. Any contact stops the
 * bouncer, turns it round and starts the wait again, and reset sets the line-up threshold from the
 * body's size.
 */
#include "world/ai/AIBouncer.h"

#include "core/content/DataCharacter.h"
#include "core/content/DataSound.h"
#include "world/ai/ObjectSettings.h"
#include "world/bodies/Body.h"
#include "world/characters/Character.h"

#include <cmath>

namespace zev {

AIBouncer::AIBouncer(Character* owner, const json_t* object)
    : AI(owner)
    , startDirection(readDirectionSetting(object, "Moving", "Direction"))
    , direction(startDirection)
    , axis(directionAxis(startDirection))
    , waiting(true)
    , threshold(0.f)
{
    waitTimer.set(waitTime);
}

void AIBouncer::decide()
{
    if (!waiting) {
        owner->physics.velocity = directionVector(direction) * owner->runSpeed;
        return;
    }
    if (waitTimer.update(false)) {
        return;
    }
    findTarget();
    if (targetLinedUp()) {
        // The dash starts next frame.
        playSound(owner->data->jumpSound);
        waiting = false;
    }
}

bool AIBouncer::targetLinedUp()
{
    if (target == nullptr || !target->alive) {
        return false;
    }
    const sf::Vector2f d = target->physics.position - owner->physics.position;
    // A horizontal bouncer compares vertical distance: a 16 × 16 body has a diagonal of about
    // 22.6, so the threshold is about 33.9 pixels.
    return std::fabs(axisComponent(otherAxis(axis), d)) < threshold;
}

// No wait before the first dash.
void AIBouncer::reset()
{
    direction = startDirection;
    waiting = true;
    threshold = thresholdFactor * length(owner->physics.size);
    // Stopping the timer lets the first search happen at once.
    waitTimer.stop();
    owner->body->setDirection(direction);
}

void AIBouncer::onContact(PhysicsSegment*)
{
    direction = oppositeDirection(direction);
    waiting = true;
    waitTimer.restart();
    playSound(owner->data->landSound);
    owner->physics.velocity = sf::Vector2f(0.f, 0.f);
    owner->body->setDirection(direction);
}

bool AIBouncer::hunts() const
{
    return true;
}

} // namespace zev
