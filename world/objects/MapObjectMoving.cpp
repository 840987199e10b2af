#include "world/objects/MapObjectMoving.h"

#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/media/AnimatedSprite.h"
#include "core/util/JsonTree.h"
#include "core/util/JsonVectors.h"
#include "core/util/Utility.h"

#include <cmath>

namespace zev {

namespace {

bool isInRange(float value, float a, float b)
{
    return a <= b ? a <= value && value <= b : b <= value && value <= a;
}

// Mirrors the value at the ends it crossed, as often as it takes: the
// mirrors repeat every twice the range, so the count of turns does not
// depend on how far the value went. The range must be longer than 0.
float reflectIntoRange(float value, float lo, float hi)
{
    const float width = hi - lo;
    float t = std::fmod(value - lo, 2.f * width);
    if (t < 0.f) {
        t += 2.f * width;
    }
    if (t > width) {
        t = 2.f * width - t;
    }
    return lo + t;
}

} // namespace

MapObjectMoving::MapObjectMoving(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , axis(AXIS_NONE)
    , home(0.f, 0.f)
    , delta(0.f, 0.f)
    , speed(0.f)
    , rangeMin(0.f)
    , rangeMax(0.f)
{
    solid = true;
    setSprite(nameOf(object));
    sprite->layer = Screen::worldLayer;
    const Direction direction = static_cast<Direction>(
        enumFromName(json_string_value(json_get_class_property(object, "Moving", "Direction")), DirectionNames));
    readTrack(object, direction);
}

void MapObjectMoving::readTrack(const json_t* object, Direction direction)
{
    const sf::FloatRect track = json_get_rect(object);
    axis = directionAxis(direction);
    speed = static_cast<float>(directionSign(direction)) * numberProperty(object, "Speed");
    home = body.position;
    const float halfSize = axisComponent(axis, body.size) / 2.f;
    rangeMin = axisComponent(axis, rectTopLeft(track)) + halfSize;
    rangeMax = axisSum(axis, rectTopLeft(track), rectSize(track)) - halfSize;
    float spawn = clamp(numberProperty(object, "Spawn"), 0.f, 1.f);
    if (directionSign(direction) == -1) {
        spawn = 1.f - spawn;
    }
    setAxisComponent(axis, home, rangeMin + (rangeMax - rangeMin) * spawn);
    // A track no longer than the platform has no room to travel in: the
    // platform would turn at both ends at once, for ever.
    if (speed != 0.f && axis != AXIS_NONE && !(rangeMax > rangeMin)) {
        logger->write(LOG_ERR, "Moving block ID#%d has a track no longer than its sprite", id);
        speed = 0.f;
    }
}

void MapObjectMoving::reset()
{
    body.position = home;
    body.velocity = axisVector(axis) * speed;
    body.updateRect();
    carried.clear();
}

void MapObjectMoving::tick()
{
    const sf::Vector2f old = body.position;
    body.integrate();
    const float along = axisComponent(axis, body.position);
    if (!isInRange(along, rangeMin, rangeMax)) {
        setAxisComponent(axis, body.position, reflectIntoRange(along, rangeMin, rangeMax));
        body.velocity = -body.velocity;
    }
    body.updateRect();
    delta = body.position - old;
    for (PhysicsBody* rider : carried) {
        rider->position += delta;
        rider->updateRect();
    }
    carried.clear();
}

bool MapObjectMoving::canCrush() const
{
    return true;
}

// A body that lands twice before the next tick moves twice.
void MapObjectMoving::onLanded(PhysicsBody& landed)
{
    carried.push_back(&landed);
}

} // namespace zev
