// The motion step of Map::update: characters move through the level geometry
// in sub-steps of at most one pixel, shots are tested along their paths,
// then contacts kill the player. A player caught between a moving or timed
// block and what does not give way is moved aside to a free place close by,
// or crushed where there is none.
#include "core/app/FrameTimer.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "world/ai/AI.h"
#include "world/bosses/Boss.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/objects/MapObject.h"
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsBody.h"
#include "world/physics/PhysicsGrid.h"
#include "world/physics/PushTally.h"
#include "world/weapons/Projectile.h"

#include <algorithm>
#include <cmath>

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
        // Killed there: the rest of the motion is off.
        if (!resolveSubStep(character, mask)) {
            return;
        }
        remaining -= step;
    }
    // Water areas set it again in the next touch pass.
    body.water = 0.f;
    body.updateRect();
}

// The body pushed out of the level one segment at a time, until nothing is
// left or the budget is spent. False when the character died there: killed
// by its controller (a death segment) or, on the player's team, crushed.
bool Map::resolveSubStep(Character* character, CollisionMask mask)
{
    PhysicsBody& body = character->physics;
    const bool crushable = character->team == Character::playerTeam;
    PushTally pushes;
    for (int n = 0; n < maxResolutions; ++n) {
        const sf::Vector2f before = body.position;
        PhysicsSegment* segment = findCollision(&body, mask);
        if (segment == nullptr) {
            return true;
        }
        character->ai->onContact(segment);
        if (!character->alive) {
            return false;
        }
        if (crushable) {
            const bool byBlock = segment->owner != nullptr && segment->owner->canCrush();
            pushes.add(segment->kind == PHYS_DEATH ? sf::Vector2f(0.f, 0.f) : segment->pushVector(), byBlock);
            if (pushes.crushed()) {
                // Caught where the other side held it: a block's last push
                // would leave the body in the rock.
                if (byBlock) {
                    body.position = before;
                    body.updateRect();
                }
                if (!escapeCrush(character, pushes)) {
                    return false;
                }
                // A new place: what pushed it before holds it no longer.
                pushes.clear();
            }
        }
    }
    // Still wedged once the budget is spent, with a block among the pushes.
    if (crushable && pushes.blockInvolved() && hasContact(&body, mask)) {
        return escapeCrush(character, pushes);
    }
    return true;
}

// A caught player is moved aside to a free place close by across the push;
// where there is none it is crushed where it stands.
bool Map::escapeCrush(Character* character, const PushTally& pushes)
{
    if (nudgeAside(character->physics, otherAxis(pushes.caughtAxis()))) {
        return true;
    }
    character->die();
    return false;
}

float Map::nudgeLimit(const sf::FloatRect& rect, Axis along)
{
    return std::min(nudgeReach, axisComponent(along, rectSize(rect)) / 2.f);
}

// The free places lie where the body's side meets the end of a segment near
// it, so those are the places tried, the nearest first.
bool Map::nudgeAside(PhysicsBody& body, Axis along)
{
    if (along == AXIS_NONE) {
        return false;
    }
    const float reach = nudgeLimit(body.rect, along);
    const sf::Vector2f way = axisVector(along);
    sf::FloatRect band = body.rect;
    band.left -= way.x * reach;
    band.top -= way.y * reach;
    band.width += 2.f * way.x * reach;
    band.height += 2.f * way.y * reach;
    const float nearSide = axisComponent(along, rectTopLeft(body.rect));
    const float farSide = axisSum(along, rectTopLeft(body.rect), rectSize(body.rect));

    std::vector<float> shifts;
    for (const PhysicsSegment* segment : wallsMeeting(band)) {
        const float low = axisComponent(along, segment->geometry.min);
        const float high = low + axisComponent(along, segment->geometry.extent);
        for (const float shift : {low - farSide, high - nearSide}) {
            if (!isZero(shift) && std::fabs(shift) <= reach) {
                shifts.push_back(shift);
            }
        }
    }
    std::sort(shifts.begin(), shifts.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    for (const float shift : shifts) {
        sf::FloatRect moved = body.rect;
        moved.left += way.x * shift;
        moved.top += way.y * shift;
        if (isFree(moved)) {
            body.position += way * shift;
            body.updateRect();
            return true;
        }
    }
    return false;
}

// Kept a little inside the rectangle, as the band of wallAlong is: the floor
// a body stands on, or a wall it is pressed against, leaves it free.
bool Map::isFree(const sf::FloatRect& rect)
{
    const float inset = std::min(wallMargin, std::min(rect.width, rect.height) / 4.f);
    const sf::FloatRect inside(rect.left + inset, rect.top + inset, rect.width - 2.f * inset,
                               rect.height - 2.f * inset);
    return wallsMeeting(inside).empty();
}

// The level's walls and the solid object edges that meet the rectangle.
std::vector<PhysicsSegment*>& Map::wallsMeeting(const sf::FloatRect& rect)
{
    std::vector<PhysicsSegment*>& candidates = bodyCandidates;
    physics->query(candidates, wallMask, rect);
    candidates.insert(candidates.end(), objectEdges.begin(), objectEdges.end());
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&rect](const PhysicsSegment* segment) {
                                        return !maskHasKind(wallMask, segment->kind) ||
                                            !intersectRect(segment->geometry, rect);
                                    }),
                     candidates.end());
    return candidates;
}

// The segments in contact with the body, larger overlap first.
std::vector<PhysicsSegment*>& Map::collectContacts(PhysicsBody* body, CollisionMask mask)
{
    std::vector<PhysicsSegment*>& candidates = bodyCandidates;
    physics->query(candidates, mask, body->rect);
    candidates.insert(candidates.end(), objectEdges.begin(), objectEdges.end());
    PhysicsGrid::collideBody(candidates, mask, *body);
    return candidates;
}

PhysicsSegment* Map::findCollision(PhysicsBody* body, CollisionMask mask)
{
    for (PhysicsSegment* segment : collectContacts(body, mask)) {
        if (segment->resolveBody(*body)) {
            return segment;
        }
    }
    return nullptr;
}

bool Map::hasContact(PhysicsBody* body, CollisionMask mask)
{
    return !collectContacts(body, mask).empty();
}

bool Map::wallInTheWay(const sf::FloatRect& rect, const sf::Vector2f& move)
{
    return wallAlong(rect, AXIS_HORIZONTAL, move.x) || wallAlong(rect, AXIS_VERTICAL, move.y);
}

// The band that the rectangle's leading side sweeps, from a little behind
// where that side stands (a body pressed against a wall touches it) and kept
// a little inside the other sides (the floor under a body is not in its way).
bool Map::wallAlong(const sf::FloatRect& rect, Axis along, float shift)
{
    if (shift == 0.f) {
        return false;
    }
    sf::FloatRect band = rect;
    if (along == AXIS_HORIZONTAL) {
        band.top += wallMargin;
        band.height -= 2.f * wallMargin;
        band.left = shift > 0.f ? rect.left + rect.width - wallMargin : rect.left + shift;
        band.width = std::fabs(shift) + wallMargin;
    } else {
        band.left += wallMargin;
        band.width -= 2.f * wallMargin;
        band.top = shift > 0.f ? rect.top + rect.height - wallMargin : rect.top + shift;
        band.height = std::fabs(shift) + wallMargin;
    }
    std::vector<PhysicsSegment*>& candidates = bodyCandidates;
    physics->query(candidates, wallMask, band);
    for (const PhysicsSegment* segment : candidates) {
        // A segment pushes across its own axis: only one across the move stops it.
        if (otherAxis(segment->axis) == along && intersectRect(segment->geometry, band)) {
            return true;
        }
    }
    return false;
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

// Only the player team dies by contact: first a boss's body, then the
// enemies'; never in its grace after a return.
void Map::resolveContacts(Character* character)
{
    if (character->team == Character::enemyTeam || !character->alive || character->inGrace()) {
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
