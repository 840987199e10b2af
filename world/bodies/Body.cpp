#include "world/bodies/Body.h"

#include "core/content/DataCharacter.h"
#include "core/content/DataModel.h"
#include "core/media/AnimatedSprite.h"
#include "core/util/KindTable.h"
#include "world/characters/Character.h"

namespace zev {

namespace {

// One row per body kind; every other kind is the plain body.
const KindRow<Body, Character*, DataModel*> bodyKinds[] = {
    {BODY_NONE,  createKind<Body, Body, Character*, DataModel*>},
    {otherKinds, createKind<Body, Body, Character*, DataModel*>},
};

} // namespace

Body* createBody(Character* owner, DataModel* model)
{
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
    sprite->draw(owner->physics.position + owner->data->offset);
}

void Body::setColor(const sf::Color& colour)
{
    sprite->setColor(colour);
}

} // namespace zev
