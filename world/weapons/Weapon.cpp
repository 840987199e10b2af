#include "world/weapons/Weapon.h"

#include "core/content/DataSound.h"
#include "core/content/DataWeapon.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/weapons/Projectile.h"

#include <cmath>

namespace zev {

namespace {

constexpr float degreesToRadians = 0.017453292f;

} // namespace

Weapon::Weapon(WorldHost* world, Character* owner, DataWeapon* data)
    : world(world)
    , owner(owner)
    , data(data)
    , position(0.f, 0.f)
    , autofire(false)
    , angle(0.f)
    , barrel(0.f)
{
}

void Weapon::aim(const sf::Vector2f& point, const sf::Vector2f& direction)
{
    position = point;
    angle = std::atan2(direction.y, direction.x);
}

void Weapon::update()
{
    if (autofire && autofireTimer.tick(false) > 0) {
        fire();
    }
}

// A character without a weapon, or a weapon without a projectile, fires
// nothing and plays nothing; start-up has reported the missing record.
void Weapon::fire()
{
    if (data == nullptr || data->projectile == nullptr) {
        return;
    }
    playSound(data->shot);
    for (int n = 0; n < data->count; ++n) {
        Projectile* shot = new Projectile(world, data->projectile);
        shot->team = owner->team;
        // The heading, not the velocity, places the shot: a weapon of speed 0
        // lays still shots that still face where it aims.
        const sf::Vector2f heading = vectorFromAngle(angle + randomSpread(data->cone * degreesToRadians));
        shot->physics.velocity = heading * data->speed;
        shot->physics.position = position + heading * barrel;
        shot->flipped = heading.x < 0.f;
        shot->launch();
        world->map->projectiles.push_back(shot);
    }
}

void Weapon::setCooldown(float seconds)
{
    autofire = seconds != 0.f;
    if (autofire) {
        autofireTimer.period = seconds;
        autofireTimer.left = 0.f;
    }
}

void Weapon::setOffset(float seconds)
{
    if (autofire) {
        autofireTimer.left = seconds;
    }
}

} // namespace zev
