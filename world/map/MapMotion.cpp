// The motion step of Map::update: characters move through the level geometry
// in sub-steps of at most one pixel, shots are tested along their paths,
// then contacts kill the player.
#include "core/app/FrameTimer.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "world/ai/AI.h"
#include "world/bosses/Boss.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsBody.h"
#include "world/physics/PhysicsGrid.h"
#include "world/weapons/Projectile.h"

#include <algorithm>

namespace zev {

void Map::updateCharacters()
{
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* character = characters[i];
        if (character->alive && character->isOnScreen()) {
            moveCharacter(character);
        }
    }
    for (size_t i = 0; i < projectiles.size(); ++i) {
        stepProjectile(projectiles[i]);
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        resolveContacts(characters[i]);
    }
}

void Map::moveCharacter(Character* character)
{
    PhysicsBody& body = character->physics;
    body.bounced = false;
    body.onGround = false;
    body.previousSlope = body.slope;
    body.slope = 0.f;

    const float dt = frameTimer->getDelta(false);
    float remaining = dt;
    const CollisionMask mask = character->team == Character::enemyTeam ? enemyMask : playerMask;
    body.velocity += body.acceleration * dt;
    body.velocity.x = clamp(body.velocity.x, -maxSpeed, maxSpeed);
    body.velocity.y = clamp(body.velocity.y, -maxSpeed, maxSpeed);

    while (remaining > 0.f) {
        const float speed = length(body.velocity);
        const float step = std::min(isZero(speed) ? remaining : 1.f / speed, remaining);
        body.position += body.velocity * step;
        body.updateRect();
        for (int n = 0; n < maxResolutions; ++n) {
            PhysicsSegment* segment = findCollision(&body, mask);
            if (segment == nullptr) {
                break;
            }
            character->ai->onContact(segment);
            // Killed by its controller (a death segment): the rest of the motion is off.
            if (!character->alive) {
                return;
            }
        }
        remaining -= step;
    }
    // Water areas set it again in the next touch pass.
    body.water = 0.f;
    body.updateRect();
}

PhysicsSegment* Map::findCollision(PhysicsBody* body, CollisionMask mask)
{
    std::vector<PhysicsSegment*>& candidates = bodyCandidates;
    physics->query(candidates, mask, body->rect);
    candidates.insert(candidates.end(), objectEdges.begin(), objectEdges.end());
    PhysicsGrid::collideBody(candidates, mask, *body);
    for (PhysicsSegment* segment : candidates) {
        if (segment->resolveBody(*body)) {
            return segment;
        }
    }
    return nullptr;
}

bool Map::findRayCollision(Segment* ray, CollisionMask mask, sf::Vector2f* normal)
{
    const PhysicsSegment* segment = castRay(ray, mask, true);
    if (segment != nullptr && normal != nullptr) {
        *normal = segment->geometry.normal;
    }
    return segment != nullptr;
}

// A walker's look at the ground ahead must not crack the blocks it sees.
bool Map::probeRay(Segment* ray, CollisionMask mask)
{
    return castRay(ray, mask, false) != nullptr;
}

// The nearest hit; the ray's end moves to it.
PhysicsSegment* Map::castRay(Segment* ray, CollisionMask mask, bool tellOwner)
{
    std::vector<PhysicsSegment*>& candidates = rayCandidates;
    physics->query(candidates, mask, sf::FloatRect(ray->min, ray->extent));
    candidates.insert(candidates.end(), objectEdges.begin(), objectEdges.end());
    PhysicsGrid::collideRay(candidates, mask, *ray);
    for (PhysicsSegment* segment : candidates) {
        if (tellOwner ? segment->resolveRay(*ray) : segment->clipRay(*ray)) {
            return segment;
        }
    }
    return nullptr;
}

// Characters first, whatever lies nearer along the path: the first one hit
// stops the shot there.
void Map::stepProjectile(Projectile* shot)
{
    if (!shot->alive || !shot->launched) {
        return;
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i]->hitByProjectile(shot)) {
            return;
        }
    }
    sf::Vector2f normal;
    if (findRayCollision(&shot->ray, shotMask, &normal)) {
        shot->physics.position = shot->ray.b;
        shot->ricochet(faceTowards(normal, -shot->ray.delta));
    }
}

// Whatever the fights' states: a boss's body hurts before and after its fight too.
bool Map::touchesBoss(const sf::FloatRect& rect) const
{
    for (size_t i = 0; i < bosses.size(); ++i) {
        if (bosses[i]->touches(rect)) {
            return true;
        }
    }
    return false;
}

// Only the player team dies by contact: first a boss's body, then the enemies'.
void Map::resolveContacts(Character* character)
{
    if (character->team == Character::enemyTeam || !character->alive) {
        return;
    }
    if (touchesBoss(character->physics.rect)) {
        character->die();
        return;
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        const Character* other = characters[i];
        if (other->alive && other->team != character->team && other->isOnScreen() &&
            intersectRects(character->physics.rect, other->physics.rect)) {
            character->die();
            return;
        }
    }
}

} // namespace zev
