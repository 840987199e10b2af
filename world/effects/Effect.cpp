/*
 * Draws nothing; the first update reports the effect already over.
 */
#include "world/effects/Effect.h"

namespace zev {

Effect::Effect() = default;

Effect::~Effect() = default;

bool Effect::update()
{
    return false;
}

void Effect::draw()
{
}

} // namespace zev
