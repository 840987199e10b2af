/*
 * Marks the boss defeated the moment its fight is activated.
 */
#include "world/bosses/BossNone.h"

namespace zev {

BossNone::BossNone(WorldHost* world, const json_t* object)
    : Boss(world, object)
{
}

void BossNone::onActivate()
{
    defeated = true;
}

} // namespace zev
