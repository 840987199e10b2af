#include "world/map/Map.h"

#include "core/app/Screen.h"
#include "core/content/DataMap.h"
#include "core/content/DataTrack.h"
#include "core/text/Language.h"
#include "world/ai/AI.h"
#include "world/bosses/Boss.h"
#include "world/characters/Character.h"
#include "world/effects/Effect.h"
#include "world/map/Area.h"
#include "world/map/Camera.h"
#include "world/map/MapTitle.h"
#include "world/map/Selector.h"
#include "world/map/TileBatch.h"
#include "world/map/Tileset.h"
#include "world/map/WorldHost.h"
#include "world/objects/MapObject.h"
#include "world/objects/MapObjectCheckpoint.h"
#include "world/physics/PhysicsGrid.h"
#include "world/weapons/Projectile.h"

#include <climits>
#include <cmath>

namespace zev {

namespace {

template <typename T>
void deleteFromBack(std::vector<T*>& list)
{
    while (!list.empty()) {
        delete list.back();
        list.pop_back();
    }
}

// Walks the list by index, re-reading its size, so an element appended during
// the pass is visited in it; an element whose step answers false is deleted
// and the next takes its place. A list emptied meanwhile (a reset) ends the pass.
template <typename T, typename Step>
void removeFinished(std::vector<T*>& list, Step keep)
{
    for (size_t i = 0; i < list.size();) {
        T* item = list[i];
        const bool kept = keep(item);
        if (i >= list.size() || list[i] != item) {
            continue;
        }
        if (kept) {
            ++i;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            delete item;
        }
    }
}

// Truncated towards zero, and kept within int for any point at all.
int truncateToInt(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

Map::Map(WorldHost* world, DataMap* data)
    : world(world)
    , data(data)
    , camera(nullptr)
    , tileset(nullptr)
    , physics(new PhysicsGrid())
    , title(nullptr)
    , selector(new Selector())
    , start(0.f, 0.f, 0.f, 0.f)
    , size(0, 0)
    , tileSize(0, 0)
    , burstRefused(false)
    , huntersDue(false)
    , tilesBehind(new TileBatch())
    , tilesInFront(new TileBatch())
    , tilesBatched(false)
    , batchedCellsFilled(false)
{
    camera = new Camera(this);
    title = new MapTitle(language->getTokenf("Game.Map.%s.Name", data->name));
    load();
    // A map record without a track plays no music.
    if (data->track != nullptr) {
        data->track->play(true);
    }
}

Map::~Map()
{
    cells.clear();
    delete tilesBehind;
    delete tilesInFront;
    delete tileset;
    delete physics;
    delete camera;
    delete selector;
    delete title;
    checkpoints.clear();
    deleteFromBack(characters);
    deleteFromBack(bosses);
    deleteFromBack(objects);
    deleteFromBack(areas);
    // A shot lets go of its trail when it is deleted, so shots go before effects.
    deleteFromBack(projectiles);
    deleteFromBack(effects);
}

void Map::update()
{
    objectEdges.clear();
    for (size_t i = 0; i < characters.size(); ++i) {
        characters[i]->think();
    }
    updateBosses();
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->update();
    }
    updateCharacters();
    camera->update();
    title->update();
    selector->update();
    removeFinishedCharacters();
    removeFinished(bosses, [](Boss* boss) { return boss->checkDefeated(); });
    removeFinished(objects, [](MapObject* object) { return object->animate(); });
    removeFinished(effects, [](Effect* effect) { return effect->update(); });
    removeFinished(projectiles, [](Projectile* shot) { return shot->update(); });
    if (huntersDue) {
        returnHunters();
    }
}

void Map::updateBosses()
{
    for (size_t i = 0; i < bosses.size(); ++i) {
        bosses[i]->update();
    }
}

void Map::removeFinishedCharacters()
{
    removeFinished(characters, [](Character* character) { return character->update(); });
}

void Map::draw()
{
    drawTiles();
    title->draw();
    selector->draw();
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->draw();
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        characters[i]->draw();
    }
    for (size_t i = 0; i < bosses.size(); ++i) {
        bosses[i]->draw();
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        effects[i]->draw();
    }
    for (size_t i = 0; i < projectiles.size(); ++i) {
        projectiles[i]->draw();
    }
}

void Map::visibleTiles(sf::Vector2i& first, sf::Vector2i& last) const
{
    const sf::Vector2i a = pixelToTile(sf::Vector2f(camera->view.left, camera->view.top));
    const sf::Vector2i b =
        pixelToTile(sf::Vector2f(camera->view.left + camera->view.width, camera->view.top + camera->view.height));
    first.x = a.x < 0 ? 0 : (a.x > b.x ? b.x : a.x);
    first.y = a.y < 0 ? 0 : (a.y > b.y ? b.y : a.y);
    last.x = b.x < first.x ? first.x : (b.x > size.x - 1 ? size.x - 1 : b.x);
    last.y = b.y < first.y ? first.y : (b.y > size.y - 1 ? size.y - 1 : b.y);
}

void Map::drawTiles()
{
    if (cells.empty()) {
        return;
    }
    sf::Vector2i first;
    sf::Vector2i last;
    visibleTiles(first, last);
    if (!tilesBatched || first != batchedFirst || last != batchedLast) {
        batchTiles(first, last);
    }
    tilesBehind->draw(Screen::worldLayer);
    tilesInFront->draw(Screen::frontLayer);
    // Whatever is drawn over them, the layer stays opaque: the star field behind it is not composed.
    if (tilesFillView()) {
        screen->getLayer(Screen::worldLayer)->markOpaque();
    }
}

bool Map::tilesFillView() const
{
    const sf::FloatRect& view = camera->view;
    return batchedCellsFilled && view.left >= 0.f && view.top >= 0.f &&
        view.left + view.width <= static_cast<float>(static_cast<long long>(size.x) * tileSize.x) &&
        view.top + view.height <= static_cast<float>(static_cast<long long>(size.y) * tileSize.y);
}

// Column by column, so an image larger than its cell overlaps its neighbours
// as a sprite per tile drawn in that order would.
void Map::batchTiles(const sf::Vector2i& first, const sf::Vector2i& last)
{
    tilesBehind->clear();
    tilesInFront->clear();
    batchedCellsFilled = true;
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y) {
            cells[x][y].addTiles(tileToPixel(sf::Vector2i(x, y)), *tilesBehind, *tilesInFront);
            batchedCellsFilled = batchedCellsFilled && cells[x][y].isFilledBehind(tileSize);
        }
    }
    batchedFirst = first;
    batchedLast = last;
    tilesBatched = true;
}

void Map::reset()
{
    deleteProjectiles();
    deleteFromBack(effects);
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->reset();
    }
    for (size_t i = 0; i < bosses.size(); ++i) {
        bosses[i]->reset();
    }
    // The player respawns by its own timer.
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i]->team == Character::enemyTeam) {
            characters[i]->spawn();
        }
    }
}

// A death comes in the middle of the update's passes; the return waits for
// their end.
void Map::onPlayerDeath()
{
    huntersDue = true;
}

void Map::returnHunters()
{
    huntersDue = false;
    for (size_t i = 0; i < projectiles.size();) {
        if (projectiles[i]->team == Character::enemyTeam) {
            delete projectiles[i];
            projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Character* character : characters) {
        if (character->team == Character::enemyTeam && character->ai->hunts()) {
            character->spawn();
        }
    }
}

void Map::deleteProjectiles()
{
    deleteFromBack(projectiles);
}

void Map::restartInArea(Area* area)
{
    reset();
    // The music player ignores a request for the track already playing.
    if (!area->enter() && data->track != nullptr) {
        data->track->play(false);
    }
}

void Map::refreshObjectChecks()
{
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->updateCheck();
    }
}

void Map::notifyBossFight()
{
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->onBossFight();
    }
}

// A goal touched here, or a boss beaten earlier in the frame, that moves the
// save on ends the touching: what lies after it would be saved against the
// next map.
void Map::touchObjects(Character* character)
{
    if (!character->alive || world->saveMovedOn()) {
        return;
    }
    checkBossArenas(character->physics.rect);
    for (size_t i = 0; i < objects.size() && !world->saveMovedOn(); ++i) {
        if (objects[i]->touches(character->physics.rect)) {
            objects[i]->onTouch();
        }
    }
}

void Map::checkBossArenas(const sf::FloatRect& rect)
{
    for (size_t i = 0; i < bosses.size(); ++i) {
        bosses[i]->checkArena(rect);
    }
}

void Map::useObject(Character* character)
{
    if (!character->alive) {
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->touches(character->physics.rect)) {
            objects[i]->onUse();
            return;
        }
    }
}

MapObject* Map::findObjectById(int id) const
{
    for (MapObject* object : objects) {
        if (object->id == id) {
            return object;
        }
    }
    return nullptr;
}

Boss* Map::findBossById(int id) const
{
    for (Boss* boss : bosses) {
        if (boss->id == id) {
            return boss;
        }
    }
    return nullptr;
}

Area* Map::areaAt(const sf::Vector2f& point) const
{
    for (Area* area : areas) {
        if (area->rect.contains(point)) {
            return area;
        }
    }
    return nullptr;
}

sf::FloatRect Map::checkpointPosition(int id)
{
    if (id == -1) {
        return start;
    }
    for (MapObjectCheckpoint* checkpoint : checkpoints) {
        if (checkpoint->id == id) {
            checkpoint->markReached();
            return checkpoint->body.rect;
        }
    }
    return start;
}

sf::Vector2f Map::tileToPixel(const sf::Vector2i& tile) const
{
    // In 64 bits: a spawn tile far off the map must not overflow.
    return sf::Vector2f(static_cast<float>(static_cast<long long>(tile.x) * tileSize.x),
                        static_cast<float>(static_cast<long long>(tile.y) * tileSize.y));
}

// A map without a usable tile size has no tiles: every point is tile (0, 0).
sf::Vector2i Map::pixelToTile(const sf::Vector2f& point) const
{
    if (tileSize.x < 1 || tileSize.y < 1) {
        return sf::Vector2i(0, 0);
    }
    return sf::Vector2i(truncateToInt(point.x / static_cast<float>(tileSize.x)),
                        truncateToInt(point.y / static_cast<float>(tileSize.y)));
}

sf::Vector2f Map::tileCentre(const sf::Vector2i& tile) const
{
    return tileToPixel(tile) + sf::Vector2f(tileSize) / 2.f;
}

sf::FloatRect Map::tileRect(const sf::Vector2i& tile) const
{
    return sf::FloatRect(tileToPixel(tile), sf::Vector2f(tileSize));
}

} // namespace zev
