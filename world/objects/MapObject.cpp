#include "world/objects/MapObject.h"

#include "core/media/AnimatedSprite.h"
#include "core/util/Geometry.h"
#include "core/util/JsonVectors.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/physics/PhysicsSegment.h"

namespace zev {

MapObject::MapObject(WorldHost* world, const json_t* object)
    : world(world)
    , sprite(nullptr)
    , id(static_cast<int>(json_integer_value(json_object_get(object, "id"))))
    , active(true)
    , solid(false)
    , hidden(false)
    , checkValue(false)
    , checkFlag{}
{
    body.setRect(json_get_rect(object));
    for (int n = 0; n < edgeCount; ++n) {
        edges.push_back(new PhysicsSegment(this));
    }
}

MapObject::~MapObject()
{
    delete sprite;
    while (!edges.empty()) {
        delete edges.back();
        edges.pop_back();
    }
}

void MapObject::reset()
{
}

void MapObject::tick()
{
}

void MapObject::drawExtra()
{
}

void MapObject::onTouch()
{
}

void MapObject::onUse()
{
}

void MapObject::link(Map&)
{
}

void MapObject::onLanded(PhysicsBody&)
{
}

void MapObject::onHit()
{
}

void MapObject::onBossFight()
{
}

bool MapObject::isOnScreen(bool useArea) const
{
    return world->map->camera->intersects(useArea, body.rect);
}

void MapObject::update()
{
    if (hidden || !isOnScreen(true)) {
        return;
    }
    tick();
    updateEdges();
}

void MapObject::updateEdges()
{
    if (!solid || !active || hidden) {
        return;
    }
    const sf::FloatRect& box = body.rect;
    edges[0]->setGeometry(rectTopLeft(box), rectTopRight(box));
    edges[1]->setGeometry(rectTopRight(box), rectBottomRight(box));
    edges[2]->setGeometry(rectBottomRight(box), rectBottomLeft(box));
    edges[3]->setGeometry(rectBottomLeft(box), rectTopLeft(box));
    std::vector<PhysicsSegment*>& objectEdges = world->map->objectEdges;
    objectEdges.insert(objectEdges.end(), edges.begin(), edges.end());
}

bool MapObject::animate()
{
    if (active && !hidden && sprite != nullptr && isOnScreen(true)) {
        sprite->update();
    }
    return true;
}

void MapObject::draw()
{
    if (!active || hidden || !isOnScreen(false)) {
        return;
    }
    if (sprite != nullptr) {
        sprite->draw(body.position);
    }
    drawExtra();
}

bool MapObject::touches(const sf::FloatRect& rect) const
{
    return active && !hidden && body.rect.intersects(rect);
}

} // namespace zev
