#pragma once

#include "core/util/TextSizes.h"
#include "world/physics/PhysicsBody.h"

#include <SFML/Graphics/Rect.hpp>
#include <jansson.h>

#include <vector>

namespace zev {

class AnimatedSprite;
class Map;
class PhysicsSegment;
class WorldHost;

// The base of every interactive object of a level, one per item of the map's
// "objects" layer. Its box is `body`; a solid object adds its four edges to
// the map's collisions in every frame it is updated.
class MapObject {
public:
    static constexpr int edgeCount = 4;

    // The object's "id" and rectangle ("x", "y", "width", "height").
    MapObject(WorldHost* world, const json_t* object);
    virtual ~MapObject();

    MapObject(const MapObject&) = delete;
    MapObject& operator=(const MapObject&) = delete;

    // Back to the start: after loading and at every map reset.
    virtual void reset();
    virtual void tick();
    virtual void drawExtra();
    // Every frame the player's rectangle meets the object.
    virtual void onTouch();
    virtual void onUse();
    // Resolves the ids of other objects and bosses, once, after loading.
    virtual void link(Map& map);
    virtual void onLanded(PhysicsBody& landed);
    virtual void onHit();
    virtual void onBossFight();

    // Meets the current camera area, or the view.
    bool isOnScreen(bool useArea) const;
    // Ticks while in the current area and not hidden, whether active or not.
    void update();
    void updateEdges();
    // Advances the sprite; objects always stay.
    bool animate();
    void draw();
    bool touches(const sf::FloatRect& rect) const;

    // Owned: top, right, bottom, left, traced clockwise so the normals point out.
    std::vector<PhysicsSegment*> edges;
    WorldHost* world;
    AnimatedSprite* sprite;
    PhysicsBody body;
    int id;
    bool active;
    bool solid;
    bool hidden;
    bool checkValue;
    char checkFlag[nameSize];
};

} // namespace zev
