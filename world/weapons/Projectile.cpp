#include "world/weapons/Projectile.h"

#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/content/DataProjectile.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "core/util/Geometry.h"
#include "world/effects/Impact.h"
#include "world/effects/Tracer.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"

#include <cmath>

namespace zev {

namespace {

constexpr float radiansToDegrees = 57.29578f;
constexpr float fullTurn = 6.283185f;

} // namespace

Projectile::Projectile(WorldHost* world, DataProjectile* data)
    : world(world)
    , data(data)
    , sprite(new AnimatedSprite(data->sheet))
    , tracer(createTracer(data->tracerKind, &physics.position))
    , previous(0.f, 0.f)
    , alive(true)
    , flipped(false)
    , team(0)
    , launched(false)
    , ricochets(data->bounces)
    , angle(0.f)
    , generation(0)
{
    launchTimer.set(data->delay);
    lifeTimer.set(data->lifetime);
    physics.init(sf::Vector2f(2.f * data->radius, 2.f * data->radius));
    physics.acceleration = sf::Vector2f(0.f, data->gravity);
    sprite->setScale(data->scale);
    sprite->setColor(data->color);
    tracer->colour = data->tracerColor;
    world->map->effects.push_back(tracer);
}

Projectile::~Projectile()
{
    delete sprite;
    tracer->active = false;
}

void Projectile::launch()
{
    launched = false;
    ray.a = physics.position;
    ray.b = physics.position;
    ray.update();
    previous = physics.position;
    tracer->start();
    launchTimer.restart();
    physics.updateRect();
}

bool Projectile::update()
{
    // Gone the frame it leaves the view, even if it would come back.
    if (!alive || !isOnScreen()) {
        return false;
    }
    // The ray runs over the last two steps.
    ray.a = previous;
    previous = ray.b;
    if (!launched) {
        if (launchTimer.update(false)) {
            return alive;
        }
        launched = true;
        playSound(data->activationSound);
    }
    // The end of its life: no impact, no burst.
    if (data->lifetime != 0.f) {
        lifeTimer.update(false);
        if (!lifeTimer.isRunning()) {
            return false;
        }
    }
    physics.integrate();
    sprite->update();
    ray.b = physics.position;
    ray.update();
    turnSprite();
    return alive;
}

void Projectile::turnSprite()
{
    const sf::Vector2f& v = physics.velocity;
    switch (data->rotationKind) {
    case ROTATION_DIRECTION:
        if (length(v) != 0.f) {
            angle = std::atan2(v.y, v.x) * radiansToDegrees;
        }
        // Mirrored rather than upside down; the record's scale is kept.
        sprite->scale.x = flipped ? -data->scale : data->scale;
        sprite->rotation = flipped ? angle - 180.f : angle;
        break;
    case ROTATION_ROTATION:
        angle += v.x * spinFactor * frameTimer->getDelta(false);
        sprite->rotation = angle;
        break;
    default:
        break;
    }
}

// Also while it waits for its launch.
void Projectile::draw()
{
    if (alive) {
        sprite->draw(physics.position);
    }
}

bool Projectile::isOnScreen() const
{
    return world->map->camera->intersects(false, physics.rect);
}

void Projectile::ricochet(const sf::Vector2f& normal)
{
    world->map->effects.push_back(createImpact(data->impactKind, data->impactColor, physics.position, normal));
    playSound(data->impactSound);
    tracer->follow();
    const int left = ricochets;
    ricochets = left - 1;
    if (left != 0) {
        physics.velocity = reflect(physics.velocity, normal);
    } else {
        kill();
    }
}

// A shot with a lifetime ends only by its lifetime or by leaving the view.
void Projectile::kill()
{
    if (data->lifetime != 0.f) {
        return;
    }
    burst();
    alive = false;
}

// The first fragment flies to the right, the others evenly over a full turn.
void Projectile::burst()
{
    if (!burstAllowed()) {
        return;
    }
    const int count = fragmentsPerCount * data->explosionCount;
    const float step = fullTurn / static_cast<float>(count);
    std::vector<Projectile*>& shots = world->map->projectiles;
    for (int i = 0; i < count; ++i) {
        Projectile* fragment = new Projectile(world, data->explosion);
        fragment->team = team;
        fragment->generation = generation + 1;
        fragment->physics.velocity = setLength(vectorFromAngle(static_cast<float>(i) * step), data->explosionForce);
        fragment->physics.position = physics.position;
        fragment->launch();
        shots.push_back(fragment);
    }
}

// An explosion without a record bursts into nothing (start-up has reported
// the name). Too deep a burst, or one into a full map, is refused, and the
// first refusal on a map is reported.
bool Projectile::burstAllowed()
{
    if (!data->explosionEnable || data->explosion == nullptr || data->explosionCount <= 0) {
        return false;
    }
    Map* map = world->map;
    if (generation < maxGeneration && map->projectiles.size() < maxShots) {
        return true;
    }
    if (!map->burstRefused) {
        map->burstRefused = true;
        logger->write(LOG_WARN, "Projectile '%s' bursts too often: its fragments are left out", data->name);
    }
    return false;
}

} // namespace zev
