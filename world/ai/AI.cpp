#include "world/ai/AI.h"

#include "core/util/KindTable.h"
#include "world/characters/Character.h"

namespace zev {

namespace {

AI* createIdle(Character* owner, const json_t*)
{
    return new AI(owner);
}

// One row per controller kind; every other kind stands still.
const KindRow<AI, Character*, const json_t*> aiKinds[] = {
    {AI_IDLE,    createIdle},
    {otherKinds, createIdle},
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

void AI::think()
{
    prepareStep();
    decide();
    aim();
}

} // namespace zev
