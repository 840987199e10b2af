/*
 * Picks one of five poses from the aim's vertical component, so the body follows whatever aim the
 * controller sets.
 */
#include "world/bodies/BodySniper.h"

#include "world/characters/Character.h"

namespace zev {

BodySniper::BodySniper(Character* owner, DataModel* model)
    : Body(owner, model)
{
}

void BodySniper::chooseAnimation()
{
    const float y = owner->aim.y;
    // An aim.y of -0.5 is past -0.38 but not past -0.9, so it gives "DiagonalUp"; a level aim of 0
    // gives "Front".
    if (y < -steepLimit) {
        play("Up");
    } else if (y < -diagonalLimit) {
        play("DiagonalUp");
    } else if (y < diagonalLimit) {
        play("Front");
    } else if (y < steepLimit) {
        play("DiagonalDown");
    } else {
        play("Down");
    }
}

void BodySniper::applyFacing()
{
    faceSideways();
}

void BodySniper::resetAnimation()
{
    play("Front");
}

} // namespace zev
