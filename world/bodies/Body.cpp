/*
 * Builds a character's body from its model's kind through a kind table, and drives its sprite each
 * frame. update runs the hooks in a fixed order: preUpdate, then chooseAnimation, then
 * applyFacing, and only then does it advance the sprite. A subclass therefore picks the animation
 * and turns the sprite before the frame is stepped. The base hooks do nothing. The body owns its
 * sprite.
 */
#include "world/bodies/Body.h"

#include "core/content/DataCharacter.h"
#include "core/content/DataModel.h"
#include "core/media/AnimatedSprite.h"
#include "core/util/KindTable.h"
#include "world/bodies/BodyJumper.h"
#include "world/bodies/BodyMoving.h"
#include "world/bodies/BodyPlayer.h"
#include "world/bodies/BodySimple.h"
#include "world/bodies/BodySniper.h"
#include "world/characters/Character.h"

namespace zev {

namespace {

// One row per body kind; every other kind is the plain body.
const KindRow<Body, Character*, DataModel*> bodyKinds[] = {
    {BODY_NONE,   createKind<Body,       Body, Character*, DataModel*>},
    {BODY_SIMPLE, createKind<BodySimple, Body, Character*, DataModel*>},
    {BODY_PLAYER, createKind<BodyPlayer, Body, Character*, DataModel*>},
    {BODY_JUMPER, createKind<BodyJumper, Body, Character*, DataModel*>},
    {BODY_SNIPER, createKind<BodySniper, Body, Character*, DataModel*>},
    {BODY_MOVING, createKind<BodyMoving, Body, Character*, DataModel*>},
    {otherKinds,  createKind<Body,       Body, Character*, DataModel*>},
};

} // namespace

Body* createBody(Character* owner, DataModel* model)
{
    // No model means BODY_NONE, whose row builds the plain body; the null model is still passed
    // through to the sprite.
    const int kind = model != nullptr ? static_cast<int>(model->type) : static_cast<int>(BODY_NONE);
    return createByKind(bodyKinds, kind, owner, model);
}

Body::Body(Character* owner, DataModel* model)
    : owner(owner)
    , sprite(new AnimatedSprite(model))
    , offset(0.f, 0.f)
{
}

Body::~Body()
{
    // Copying is disabled, so the owned sprite is deleted exactly once.
    delete sprite;
}

void Body::preUpdate()
{
}

void Body::chooseAnimation()
{
}

void Body::spawnEffect()
{
}

void Body::applyFacing()
{
}

void Body::resetAnimation()
{
}

void Body::update()
{
    preUpdate();
    chooseAnimation();
    applyFacing();
    sprite->update();
}

void Body::draw()
{
    // The record's offset places the sprite; the body's own offset field plays no part in drawing.
    sprite->draw(owner->physics.position + owner->data->offset);
}

void Body::setColor(const sf::Color& colour)
{
    sprite->setColor(colour);
}

void Body::setDirection(Direction direction)
{
    // Down flips the sprite vertically, while left and right rotate it a quarter turn. Setting the
    // scale resets x to 1, so a mirror from faceSideways is lost until the next applyFacing. Any
    // value outside the listed ones returns before touching the sprite.
    float flip = 1.f;
    float rotation = 0.f;
    switch (direction) {
    case DIRECTION_DOWN:
        flip = -1.f;
        break;
    case DIRECTION_LEFT:
        rotation = -90.f;
        break;
    case DIRECTION_RIGHT:
        rotation = 90.f;
        break;
    case DIRECTION_UP:
    case DIRECTION_NONE:
        break;
    default:
        return;
    }
    sprite->scale = sf::Vector2f(1.f, flip);
    sprite->rotation = rotation;
}

// A facing of 0 (a follower standing still, a target straight above) keeps
// the last side: a scale of 0 would draw nothing.
void Body::faceSideways()
{
    if (owner->facing.x != 0) {
        sprite->scale.x = static_cast<float>(owner->facing.x);
    }
}

const char* Body::airAnimation() const
{
    const PhysicsBody& body = owner->physics;
    // With a gravity of 1, a velocity.y of 50 has sign 1 and gives "Fall". At a velocity.y of 0
    // the sign is 0, which gives "Jump".
    return sign(body.velocity.y) == body.gravity ? "Fall" : "Jump";
}

void Body::play(const char* name)
{
    sprite->play(name);
}

} // namespace zev
