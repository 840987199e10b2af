/*
 * Builds a character's controller from its kind through a table of constructors, and gives the
 * base behaviour every controller shares. think runs prepareStep, decide and aim in that order.
 * The base hooks do nothing, so a kind overrides only what it uses. Subclasses call the helpers
 * applyGroundPhysics, findTarget and setUpWeapon, and the last two reach into the owner's weapon.
 */
#include "world/ai/AI.h"

#include "core/app/FrameTimer.h"
#include "core/util/Geometry.h"
#include "core/util/KindTable.h"
#include "world/ai/AIBouncer.h"
#include "world/ai/AICannon.h"
#include "world/ai/AICrawl.h"
#include "world/ai/AIFloat.h"
#include "world/ai/AIFollow.h"
#include "world/ai/AIJumper.h"
#include "world/ai/AILeveler.h"
#include "world/ai/AIPlayer.h"
#include "world/ai/AISniper.h"
#include "world/ai/AIThrower.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/weapons/Weapon.h"

namespace zev {

namespace {

// Slopes push a body on the ground this many times its running speed.
constexpr float slopePush = 3.f;

// Every controller class is built the same way, from its owner and its map object.
template <typename Kind>
AI* create(Character* owner, const json_t* object)
{
    return new Kind(owner, object);
}

// The idle controller reads no settings, so the object is ignored.
AI* createIdle(Character* owner, const json_t*)
{
    return new AI(owner);
}

// One row per controller kind; every other kind stands still.
const KindRow<AI, Character*, const json_t*> aiKinds[] = {
    {AI_IDLE,    createIdle       },
    {AI_PLAYER,  create<AIPlayer> },
    {AI_FLOAT,   create<AIFloat>  },
    {AI_CRAWL,   create<AICrawl>  },
    {AI_CANNON,  create<AICannon> },
    {AI_SNIPER,  create<AISniper> },
    {AI_JUMPER,  create<AIJumper> },
    {AI_FOLLOW,  create<AIFollow> },
    {AI_LEVELER, create<AILeveler>},
    {AI_BOUNCER, create<AIBouncer>},
    {AI_THROWER, create<AIThrower>},
    {otherKinds, createIdle       },
};

} // namespace

AI* createAI(Character* owner, AIKindValue kind, const json_t* object)
{
    return createByKind(aiKinds, static_cast<int>(kind), owner, object);
}

AI::AI(Character* owner)
    : owner(owner)
    , target(nullptr)
{
    // Every controller built passes through here, so the owner starts as an enemy whatever its
    // kind.
    owner->team = Character::enemyTeam;
}

AI::~AI() = default;

void AI::prepareStep()
{
}

void AI::decide()
{
}

void AI::aim()
{
}

void AI::reset()
{
}

void AI::onRespawn()
{
}

void AI::onContact(PhysicsSegment*)
{
}

void AI::thinkOffView()
{
}

bool AI::hunts() const
{
    return false;
}

void AI::think()
{
    // prepareStep comes first so that decide sees its result: a crawler turned at an edge moves
    // the new way in the same frame.
    prepareStep();
    decide();
    aim();
}

void AI::applyGroundPhysics()
{
    PhysicsBody& body = owner->physics;
    const float gravity = static_cast<float>(body.gravity);
    if (body.onGround) {
        // On flat ground the slope is 0, and so is the vertical speed; on a slope the push grows
        // with the running speed.
        body.velocity.y = gravity * body.slope * slopePush * owner->runSpeed;
    } else if (body.previousSlope != 0.f) {
        // This runs only in airborne frames while previousSlope is still set: the downhill push is
        // replaced by one frame of gravity.
        body.velocity.y = frameTimer->getDelta(false) * gravity;
    }
}

void AI::findTarget()
{
    target = nullptr;
    float best = 0.f;
    const std::vector<Character*>& characters = owner->world->map->characters;
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* other = characters[i];
        if (other->team == owner->team || !other->isOnScreen()) {
            continue;
        }
        // Strictly nearer: of two at the same distance the earlier stays.
        const float distance = length(other->physics.position - owner->physics.position);
        if (target == nullptr || best > distance) {
            target = other;
            best = distance;
        }
    }
    if (target == nullptr) {
        // The owner's weapon is used without a check, so this needs an armed owner.
        owner->weapon->autofireTimer.restart();
    }
}

void AI::setUpWeapon(float cooldown, float offset)
{
    owner->weapon->setCooldown(cooldown);
    owner->weapon->setOffset(offset);
}

} // namespace zev
