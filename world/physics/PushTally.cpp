/*
 * Records, for each axis, which ways a body was pushed during a sub-step and whether a block did
 * the pushing. Every push is split into its x and y signs. The flags are only ever set, so clear
 * must run between sub-steps.
 */
#include "world/physics/PushTally.h"

namespace zev {

PushTally::PushTally()
{
    clear();
}

void PushTally::clear()
{
    for (int axis = 0; axis < 2; ++axis) {
        for (int way = 0; way < 2; ++way) {
            pushed[axis][way] = false;
            pushedByBlock[axis][way] = false;
        }
    }
}

void PushTally::add(const sf::Vector2f& push, bool byBlock)
{
    addAlong(0, push.x, byBlock);
    addAlong(1, push.y, byBlock);
}

void PushTally::addAlong(int axis, float push, bool byBlock)
{
    // A zero component records no way at all.
    if (push == 0.f) {
        return;
    }
    const int way = push > 0.f ? 1 : 0;
    pushed[axis][way] = true;
    // Once a block has pushed in this way, that stays recorded until clear.
    pushedByBlock[axis][way] = pushedByBlock[axis][way] || byBlock;
}

bool PushTally::crushed() const
{
    for (int axis = 0; axis < 2; ++axis) {
        // For example, a floor pushing up and a block pushing down on y counts as crushed.
        if (pushed[axis][0] && pushed[axis][1] && (pushedByBlock[axis][0] || pushedByBlock[axis][1])) {
            return true;
        }
    }
    return false;
}

bool PushTally::blockInvolved() const
{
    for (int axis = 0; axis < 2; ++axis) {
        if (pushedByBlock[axis][0] || pushedByBlock[axis][1]) {
            return true;
        }
    }
    return false;
}

Axis PushTally::caughtAxis() const
{
    int along = -1;
    for (int axis = 0; axis < 2; ++axis) {
        const bool byBlock = pushedByBlock[axis][0] || pushedByBlock[axis][1];
        if (byBlock && pushed[axis][0] && pushed[axis][1]) {
            along = axis;
            break;
        }
        // With no axis pushed both ways, the first axis a block pushed wins, x before y.
        if (byBlock && along < 0) {
            along = axis;
        }
    }
    if (along < 0) {
        return AXIS_NONE;
    }
    return along == 0 ? AXIS_HORIZONTAL : AXIS_VERTICAL;
}

} // namespace zev
