#include "world/objects/MapObjectWind.h"

#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "world/characters/Character.h"
#include "world/effects/ParticleSystemWind.h"
#include "world/map/WorldHost.h"

namespace zev {

MapObjectWind::MapObjectWind(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , particles(nullptr)
    , direction(static_cast<Direction>(enumFromName(textProperty(object, "Direction"), DirectionNames)))
    , push(0.f, 0.f)
    , speed(numberProperty(object, "Speed"))
{
    push = directionVector(direction) * speed;
    particles = new ParticleSystemWind(direction, rectTopLeft(body.rect), body.size, speed);
    // Such a stream would emit for ever once time built up; it keeps its
    // first particles and the push.
    if (!particles->hasUsableSettings()) {
        logger->write(LOG_ERR, "Wind ID#%d needs a direction and a speed of at least 0", id);
    }
}

MapObjectWind::~MapObjectWind()
{
    delete particles;
}

void MapObjectWind::drawExtra()
{
    particles->update();
    particles->updateAndDrawParticles();
}

// The position moves, not the velocity.
void MapObjectWind::onTouch()
{
    PhysicsBody& player = world->player->physics;
    if (direction == DIRECTION_UP && player.onGround) {
        return;
    }
    player.position += push * frameTimer->getDelta(false);
    player.updateRect();
}

} // namespace zev
