#include "world/weapons/Projectile.h"

namespace zev {

Projectile::Projectile()
    : alive(true)
    , launched(false)
    , team(0)
{
}

Projectile::~Projectile() = default;

bool Projectile::update()
{
    return alive;
}

void Projectile::draw()
{
}

} // namespace zev
