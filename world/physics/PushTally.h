#pragma once

#include "core/util/Geometry.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

// The pushes a body took within one sub-step, by axis and way. A body pushed
// both ways on one axis, with a moving or timed block among those pushes, is
// caught between the block and something that does not give way: crushed.
class PushTally {
public:
    PushTally();

    void clear();
    // A resolved segment's push; byBlock when its owner can crush.
    void add(const sf::Vector2f& push, bool byBlock);
    bool crushed() const;
    // A block pushed at all in this sub-step.
    bool blockInvolved() const;
    // The axis the body was caught along: the one pushed both ways with a
    // block among the pushes, else one a block pushed along; AXIS_NONE when
    // no block pushed.
    Axis caughtAxis() const;

private:
    void addAlong(int axis, float push, bool byBlock);

    // [axis: 0 x, 1 y][way: 0 negative, 1 positive]
    bool pushed[2][2];
    bool pushedByBlock[2][2];
};

} // namespace zev
