/*
 * Base of the objects placed on a map: reads id, rectangle and an optional visibility check from
 * the object's JSON, and owns a sprite and four edge segments. Update runs tick only while the
 * object shows and is in the camera's area, then adds its edges to the map's list when solid;
 * animate and draw also skip hidden or off-screen objects.
 */
#include "world/objects/MapObject.h"

#include "core/content/Database.h"
#include "core/media/AnimatedSprite.h"
#include "core/media/Sheet.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "core/util/JsonTree.h"
#include "core/util/JsonVectors.h"
#include "core/util/StringHelpers.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/Selector.h"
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
    readCheck(object);
    updateCheck();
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

bool MapObject::canCrush() const
{
    return false;
}

bool MapObject::isOnScreen(bool useArea) const
{
    // Camera and map come through the host, so world->map must be set before any update or draw.
    return world->map->camera->intersects(useArea, body.rect);
}

void MapObject::update()
{
    // Hidden objects and those outside the camera's use area neither tick nor add edges.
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
    // Top, right, bottom, left: the edges run clockwise around the rectangle on screen.
    edges[0]->setGeometry(rectTopLeft(box), rectTopRight(box));
    edges[1]->setGeometry(rectTopRight(box), rectBottomRight(box));
    edges[2]->setGeometry(rectBottomRight(box), rectBottomLeft(box));
    edges[3]->setGeometry(rectBottomLeft(box), rectTopLeft(box));
    std::vector<PhysicsSegment*>& objectEdges = world->map->objectEdges;
    // Appends all four edges to the map's shared list on every call that gets this far.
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
    // Tested against the camera without its use area, so the draw test and the update test may
    // differ.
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

void MapObject::showHint()
{
    // The selector forgets the target on its next update, so the hint lasts only while this is
    // called each frame.
    world->map->selector->setTarget(&body);
}

void MapObject::updateCheck()
{
    // Value true with the flag set shows the object, and so does Value false with the flag unset;
    // the other two cases hide it.
    hidden = progress->hasFlag(checkFlag) != checkValue;
}

void MapObject::setSprite(const char* name)
{
    setSpriteFromSheet(database->getSheet(name));
}

void MapObject::setSpriteOf(const char* name)
{
    setSpriteFromRecord(database->getModel(name));
}

void MapObject::setSpriteFromRecord(DataModel* model)
{
    // The old sprite is freed first, then the body is sized to one frame of the new one.
    delete sprite;
    sprite = new AnimatedSprite(model);
    fitBodyToSprite();
}

void MapObject::setSpriteFromSheet(DataSheet* record)
{
    delete sprite;
    sprite = new AnimatedSprite(record);
    fitBodyToSprite();
}

// One frame, keeping the centre.
void MapObject::fitBodyToSprite()
{
    // A sprite without a sheet leaves the body at the size the map gave it.
    if (sprite->sheet != nullptr) {
        body.setSize(sprite->sheet->frameSize);
    }
}

// Without the property the flag is empty, which is never set: the object
// always shows.
void MapObject::readCheck(const json_t* object)
{
    if (!json_has_property(object, "Check")) {
        return;
    }
    checkValue = json_is_true(json_get_class_property(object, "Check", "Value"));
    const char* flag = json_string_value(json_get_class_property(object, "Check", "Flag"));
    copyText(checkFlag, sizeof(checkFlag), flag != nullptr ? flag : "");
}

const char* MapObject::nameOf(const json_t* object)
{
    return json_string_value(json_object_get(object, "name"));
}

float MapObject::numberProperty(const json_t* object, const char* name)
{
    // A missing or non-number property gives 0.
    return static_cast<float>(json_number_value(json_get_property(object, name)));
}

int MapObject::integerProperty(const json_t* object, const char* name)
{
    return static_cast<int>(json_integer_value(json_get_property(object, name)));
}

const char* MapObject::textProperty(const json_t* object, const char* name)
{
    return json_string_value(json_get_property(object, name));
}

bool MapObject::optionalFlag(const json_t* object, const char* name)
{
    // Absent or anything but true gives false.
    return json_has_property(object, name) && json_is_true(json_get_property(object, name));
}

} // namespace zev
