#pragma once

#include "core/util/TextSizes.h"
#include "world/physics/PhysicsBody.h"

#include <SFML/Graphics/Rect.hpp>
#include <jansson.h>

#include <vector>

namespace zev {

class AnimatedSprite;
class DataModel;
class DataSheet;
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
    // It moves, or comes back, into the room a body holds: a body caught
    // between its edges and something else is crushed.
    virtual bool canCrush() const;

    // Meets the current camera area, or the view.
    bool isOnScreen(bool useArea) const;
    // Ticks while in the current area and not hidden, whether active or not.
    void update();
    void updateEdges();
    // Advances the sprite; objects always stay.
    bool animate();
    void draw();
    bool touches(const sf::FloatRect& rect) const;
    // The map's selector frames this object in this frame.
    void showHint();
    // Hidden while the save game's flag differs from the Check's value.
    void updateCheck();

    // The sprite of a sheet, or of a model with its named animations; the
    // bounds become one frame, centred where the rectangle was. Without the
    // record the object keeps its rectangle and its sprite draws nothing.
    void setSprite(const char* name);
    void setSpriteOf(const char* name);
    void setSpriteFromRecord(DataModel* model);
    void setSpriteFromSheet(DataSheet* record);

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

protected:
    // The Tiled object's "name": the record its kind builds from.
    static const char* nameOf(const json_t* object);
    // Custom properties: each miss is logged, and reads as 0 or null.
    static float numberProperty(const json_t* object, const char* name);
    static int integerProperty(const json_t* object, const char* name);
    static const char* textProperty(const json_t* object, const char* name);
    // An optional property that counts only when it is JSON true.
    static bool optionalFlag(const json_t* object, const char* name);

private:
    void readCheck(const json_t* object);
    void fitBodyToSprite();
};

} // namespace zev
