#pragma once

#include "world/map/MapCell.h"
#include "world/physics/PhysicsSegment.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <jansson.h>

#include <vector>

namespace zev {

class Area;
class Boss;
class Camera;
class Character;
class DataMap;
class Effect;
class MapObject;
class MapObjectCheckpoint;
class MapTitle;
class PhysicsBody;
class PhysicsGrid;
class PushTally;
class Projectile;
class Segment;
class Selector;
class TileBatch;
class Tileset;
class WorldHost;

// One level while it is played: it owns everything in it and drives its frame.
class Map {
public:
    // A map larger than this, or with tiles outside 1..maxTileSide, is refused.
    static constexpr long long maxCells = 1LL << 20;
    static constexpr long long maxTileSide = 256;
    // A float holds every whole pixel up to here; an object placed or sized
    // beyond it could not move by a pixel, and is reported.
    static constexpr float maxCoordinate = 16777216.f;
    // Velocities are clamped to this on each axis before a motion.
    static constexpr float maxSpeed = 2000.f;
    // A body wedged between segments closer together than its size would be
    // pushed back and forth for ever; after this many pushes the sub-step ends.
    static constexpr int maxResolutions = 16;
    // How far behind a pushed body's leading side, and inside its other
    // sides, a wall still stands in its way.
    static constexpr float wallMargin = 0.5f;
    // A player about to be crushed is first moved aside, across the push, to
    // the nearest free place at most this far, and at most half its size
    // that way.
    static constexpr float nudgeReach = 4.f;

    // Loads the record's Tiled file and starts the record's track.
    Map(WorldHost* world, DataMap* data);
    ~Map();

    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    void update();
    void draw();
    // The visible cells' tiles, a draw per atlas on each of their two screen layers.
    void drawTiles();
    // The cells under the camera's view, both corners included; a range whose
    // last lies below its first is empty.
    void visibleTiles(sf::Vector2i& first, sf::Vector2i& last) const;

    // Shots and effects gone; objects, bosses and enemies back at their start.
    void reset();
    // The player has died: once this update is over, the enemies that hunt
    // it go back to their start and the enemies' shots in flight are gone,
    // so its return is not met by what killed it.
    void onPlayerDeath();
    void deleteProjectiles();
    void restartInArea(Area* area);
    // After every flag the save game sets.
    void refreshObjectChecks();
    void notifyBossFight();
    void touchObjects(Character* character);
    // A boss fight starts when the rectangle lies wholly inside its arena.
    void checkBossArenas(const sf::FloatRect& rect);
    void useObject(Character* character);

    MapObject* findObjectById(int id) const;
    Boss* findBossById(int id) const;
    // The first area containing the point, or null off the map.
    Area* areaAt(const sf::Vector2f& point) const;
    // Where the player starts: the saved checkpoint, which becomes the
    // reached one, or the start tile.
    sf::FloatRect checkpointPosition(int id);

    sf::Vector2f tileToPixel(const sf::Vector2i& tile) const;
    sf::Vector2i pixelToTile(const sf::Vector2f& point) const;
    sf::Vector2f tileCentre(const sf::Vector2i& tile) const;
    sf::FloatRect tileRect(const sf::Vector2i& tile) const;

    // The motion step: characters move, then contacts kill the player.
    void updateCharacters();
    void moveCharacter(Character* character);
    bool resolveSubStep(Character* character, CollisionMask mask);
    PhysicsSegment* findCollision(PhysicsBody* body, CollisionMask mask);
    // Some segment is still in contact with the body.
    bool hasContact(PhysicsBody* body, CollisionMask mask);
    // The level's walls stand across the way of a rectangle moved by `move`
    // (along one axis at a time): a timed block cannot push a body there.
    bool wallInTheWay(const sf::FloatRect& rect, const sf::Vector2f& move);
    // No wall of the level nor solid object edge reaches more than
    // wallMargin into the rectangle: a body may stand there.
    bool isFree(const sf::FloatRect& rect);
    // How far a body of this rectangle may be nudged along the axis.
    static float nudgeLimit(const sf::FloatRect& rect, Axis along);
    bool findRayCollision(Segment* ray, CollisionMask mask, sf::Vector2f* normal);
    // As findRayCollision, for a look ahead rather than a shot: the segment's
    // owner is not told of the hit.
    bool probeRay(Segment* ray, CollisionMask mask);
    // A shot's path against the characters, then the walls.
    void stepProjectile(Projectile* shot);
    void resolveContacts(Character* character);
    bool touchesBoss(const sf::FloatRect& rect) const;

    // The Tiled file, step by step.
    void load();
    bool readSize(const json_t* root);
    void allocateCells();
    void readTilesets(const json_t* root, const char* directory);
    void readLayers(const json_t* root);
    void readTileLayer(const json_t* layer);
    void readObjectGroup(const json_t* group);
    void readPhysLayer(const json_t* group);
    void readObjectsLayer(const json_t* group);
    void readCharactersLayer(const json_t* group);
    void readCameraLayer(const json_t* group);
    void finishLoading();
    // One WARN for all the faults the loader worked round, nothing for a clean map.
    void reportFaults() const;
    // A file that could not be read, or whose sizes could not be used,
    // leaves the map without cells and areas: there is nothing to play. Nor
    // is there when the centre of `stand`, where the player starts (the
    // saved checkpoint or the spawn tile), lies off the map: nothing would
    // hold or show it there.
    bool isPlayable(const sf::FloatRect& stand) const;

    // Owned, in file order; the world process appends the player last.
    std::vector<Character*> characters;
    std::vector<Boss*> bosses;
    // Not owned: the edges of the solid objects ticked this frame.
    std::vector<PhysicsSegment*> objectEdges;
    std::vector<MapObject*> objects;
    // The camera layer's areas in file order, then the whole map.
    std::vector<Area*> areas;
    // Not owned: each checkpoint adds itself when linked.
    std::vector<MapObjectCheckpoint*> checkpoints;
    std::vector<Projectile*> projectiles;
    std::vector<Effect*> effects;
    WorldHost* world;
    // [column][row]; empty until a usable file is read.
    std::vector<std::vector<MapCell>> cells;
    DataMap* data;
    Camera* camera;
    Tileset* tileset;
    PhysicsGrid* physics;
    MapTitle* title;
    Selector* selector;
    // The pixel rectangle of the record's spawn tile.
    sf::FloatRect start;
    // In tiles.
    sf::Vector2i size;
    // In pixels.
    sf::Vector2i tileSize;
    // Set once a burst of fragments has been refused and reported.
    bool burstRefused;

private:
    void returnHunters();
    // The hunters' return, queued by the player's death.
    bool huntersDue;

    // What the loader left empty, dropped or took as it is, by kind.
    struct LoadFaults {
        long long gidsWithoutTile = 0;
        long long shortLayers = 0;
        bool noLayers = false;
        long long shortOutlines = 0;
        long long farObjects = 0;
        long long negativeSizes = 0;
    };
    void noteRect(const json_t* object);
    LoadFaults faults;

    std::vector<PhysicsSegment*>& collectContacts(PhysicsBody* body, CollisionMask mask);
    bool wallAlong(const sf::FloatRect& rect, Axis along, float shift);
    std::vector<PhysicsSegment*>& wallsMeeting(const sf::FloatRect& rect);
    // Moves the body along the axis to the nearest free place within its
    // nudge limit; false, the body unmoved, when there is none.
    bool nudgeAside(PhysicsBody& body, Axis along);
    // Nudged aside, true; with no place to go, the player dies: false.
    bool escapeCrush(Character* character, const PushTally& pushes);
    PhysicsSegment* castRay(Segment* ray, CollisionMask mask, bool tellOwner);
    void updateBosses();
    void removeFinishedCharacters();

    // Scratch lists of the collision queries, kept to save allocations.
    std::vector<PhysicsSegment*> bodyCandidates;
    std::vector<PhysicsSegment*> rayCandidates;

    // The tiles of the cells from batchedFirst to batchedLast, kept until
    // the view shows other cells: the cells never change after loading.
    void batchTiles(const sf::Vector2i& first, const sf::Vector2i& last);
    // The view lies on the map and its cells' tiles leave no pixel of the
    // world layer see-through.
    bool tilesFillView() const;
    TileBatch* tilesBehind;
    TileBatch* tilesInFront;
    sf::Vector2i batchedFirst;
    sf::Vector2i batchedLast;
    bool tilesBatched;
    // Every batched cell is filled behind.
    bool batchedCellsFilled;
};

} // namespace zev
