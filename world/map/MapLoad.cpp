// Map::load and its readers: the subset of Tiled's JSON map format that the
// game reads.
#include "core/app/Log.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/progress/Progress.h"
#include "core/util/JsonFile.h"
#include "core/util/JsonVectors.h"
#include "core/util/StringHelpers.h"
#include "core/util/TextSizes.h"
#include "world/bosses/Boss.h"
#include "world/characters/Character.h"
#include "world/map/Area.h"
#include "world/map/Map.h"
#include "world/map/Tileset.h"
#include "world/objects/MapObject.h"
#include "world/objects/MapObjectFactory.h"
#include "world/physics/PhysicsGrid.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace zev {

namespace {

// A missing or mistyped "type" or "name" reads as "", which no table holds,
// so the item is reported with the others the loader does not know.
const char* textOf(const json_t* object, const char* key)
{
    const char* text = json_string_value(json_object_get(object, key));
    return text != nullptr ? text : "";
}

bool isText(const char* text, const char* expected)
{
    return std::strcmp(text, expected) == 0;
}

int narrowForLog(json_int_t value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

bool isFarOff(float coordinate)
{
    return !std::isfinite(coordinate) || std::fabs(coordinate) > Map::maxCoordinate;
}

bool isFarOff(const sf::Vector2f& point)
{
    return isFarOff(point.x) || isFarOff(point.y);
}

// A gid of 0 is no tile by intent; anything else that finds none lost its tile.
bool isEmptyGid(const json_t* gid)
{
    return json_is_integer(gid) && json_integer_value(gid) == 0;
}

void appendFault(std::string& text, long long count, const char* one, const char* many)
{
    if (count == 0) {
        return;
    }
    text += text.empty() ? "" : ", ";
    text += std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

void Map::load()
{
    logger->write(LOG_DBG, "Loading map: \"%s\"", data->filename);
    json_error_t error;
    json_t* root = readJsonFile(data->filename, &error);
    if (root == nullptr) {
        logger->write(LOG_ERR, "Error loading map: \"%s\" (%s)", data->filename, error.text);
        return;
    }
    char directory[pathSize];
    copyText(directory, sizeof(directory), data->filename);
    char* slash = std::strrchr(directory, '/');
    if (slash == nullptr) {
        logger->write(LOG_ERR, "Filename does not seem ok: \"%s\"", data->filename);
        json_decref(root);
        return;
    }
    *slash = '\0';
    if (readSize(root)) {
        allocateCells();
        readTilesets(root, directory);
        readLayers(root);
        finishLoading();
        reportFaults();
    }
    json_decref(root);
}

// The sizes size the cell table and divide every tile lookup, so a map whose
// sizes cannot be used stays empty.
bool Map::readSize(const json_t* root)
{
    const json_int_t width = json_integer_value(json_object_get(root, "width"));
    const json_int_t height = json_integer_value(json_object_get(root, "height"));
    const json_int_t tileWidth = json_integer_value(json_object_get(root, "tilewidth"));
    const json_int_t tileHeight = json_integer_value(json_object_get(root, "tileheight"));
    const bool usable = width >= 1 && height >= 1 && tileWidth >= 1 && tileHeight >= 1 && tileWidth <= maxTileSide &&
        tileHeight <= maxTileSide && width <= maxCells && height <= maxCells && width * height <= maxCells;
    if (!usable) {
        logger->write(LOG_ERR, "Map size %dx%d with tiles of %dx%d is not usable: \"%s\"", narrowForLog(width),
                      narrowForLog(height), narrowForLog(tileWidth), narrowForLog(tileHeight), data->filename);
        return false;
    }
    size = sf::Vector2i(static_cast<int>(width), static_cast<int>(height));
    tileSize = sf::Vector2i(static_cast<int>(tileWidth), static_cast<int>(tileHeight));
    start = tileRect(data->spawn);
    return true;
}

void Map::allocateCells()
{
    cells.assign(static_cast<size_t>(size.x), std::vector<MapCell>(static_cast<size_t>(size.y)));
}

void Map::readTilesets(const json_t* root, const char* directory)
{
    tileset = new Tileset();
    size_t index;
    const json_t* item;
    json_array_foreach(json_object_get(root, "tilesets"), index, item)
    {
        tileset->addTileset(directory, item);
    }
    tileset->packAtlases();
}

void Map::readLayers(const json_t* root)
{
    const json_t* layers = json_object_get(root, "layers");
    faults.noLayers = json_array_size(layers) == 0;
    size_t index;
    const json_t* layer;
    json_array_foreach(layers, index, layer)
    {
        const char* type = textOf(layer, "type");
        if (isText(type, "tilelayer")) {
            readTileLayer(layer);
        } else if (isText(type, "objectgroup")) {
            readObjectGroup(layer);
        } else {
            logger->write(LOG_WARN, "Unknown map layer type \"%s\"", type);
        }
    }
}

// A second layer of the same name replaces the first everywhere, also with no
// tile; so do the cells past the end of a short layer.
void Map::readTileLayer(const json_t* layer)
{
    const int slot = enumFromName(json_string_value(json_object_get(layer, "name")), TileLayer);
    const json_t* gids = json_object_get(layer, "data");
    const size_t width = static_cast<size_t>(size.x);
    if (json_array_size(gids) < width * static_cast<size_t>(size.y)) {
        ++faults.shortLayers;
    }
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const json_t* gid = json_array_get(gids, static_cast<size_t>(x) + static_cast<size_t>(y) * width);
            Tile* tile = tileset->find(json_integer_value(gid));
            if (tile == nullptr && gid != nullptr && !isEmptyGid(gid)) {
                ++faults.gidsWithoutTile;
            }
            cells[x][y].setTile(tile, slot);
        }
    }
}

void Map::readObjectGroup(const json_t* group)
{
    const char* name = textOf(group, "name");
    if (isText(name, "phys")) {
        readPhysLayer(group);
    } else if (isText(name, "objects")) {
        readObjectsLayer(group);
    } else if (isText(name, "characters")) {
        readCharactersLayer(group);
    } else if (isText(name, "camera")) {
        readCameraLayer(group);
    } else {
        logger->write(LOG_WARN, "Unknown map layer \"%s\"", name);
    }
}

// Each pair of consecutive polyline points is one segment; a closed outline
// repeats its first point.
void Map::readPhysLayer(const json_t* group)
{
    size_t index;
    const json_t* object;
    json_array_foreach(json_object_get(group, "objects"), index, object)
    {
        const PhysicsKindValue kind = static_cast<PhysicsKindValue>(
            enumFromName(json_string_value(json_object_get(object, "type")), PhysicsKind));
        const sf::Vector2f origin = json_get_vector2f(object, "x", "y");
        const json_t* points = json_object_get(object, "polyline");
        // Polygons, rectangles and ellipses have no polyline and give no segment by rule.
        if (points != nullptr && json_array_size(points) < 2) {
            ++faults.shortOutlines;
        }
        bool farOff = isFarOff(origin);
        sf::Vector2f previous;
        for (size_t n = 0; n < json_array_size(points); ++n) {
            const sf::Vector2f point = json_get_vector2f(json_array_get(points, n), "x", "y");
            farOff = farOff || isFarOff(point);
            if (n > 0) {
                physics->segments.push_back(new PhysicsSegment(kind, previous, point, origin));
            }
            previous = point;
        }
        faults.farObjects += farOff ? 1 : 0;
    }
    physics->build(sf::Vector2i(size.x * tileSize.x, size.y * tileSize.y));
}

void Map::readObjectsLayer(const json_t* group)
{
    size_t index;
    const json_t* object;
    json_array_foreach(json_object_get(group, "objects"), index, object)
    {
        MapObject* created = createMapObject(world, object);
        if (created == nullptr) {
            logger->write(LOG_WARN, "Unknown map object type \"%s\"", textOf(object, "type"));
            continue;
        }
        noteRect(object);
        objects.push_back(created);
    }
}

// A character or boss whose record is missing cannot be built: the lookup
// reports it and the object is skipped.
void Map::readCharactersLayer(const json_t* group)
{
    size_t index;
    const json_t* object;
    json_array_foreach(json_object_get(group, "objects"), index, object)
    {
        const char* type = textOf(object, "type");
        if (isText(type, "character")) {
            if (database->getCharacter(json_string_value(json_object_get(object, "name"))) != nullptr) {
                noteRect(object);
                characters.push_back(new Character(world, object));
            }
        } else if (isText(type, "boss")) {
            Boss* boss = createBoss(world, object);
            if (boss != nullptr) {
                noteRect(object);
                bosses.push_back(boss);
            }
        } else {
            logger->write(LOG_WARN, "Unknown character type \"%s\"", type);
        }
    }
}

void Map::readCameraLayer(const json_t* group)
{
    size_t index;
    const json_t* object;
    json_array_foreach(json_object_get(group, "objects"), index, object)
    {
        const char* type = textOf(object, "type");
        if (isText(type, "area")) {
            noteRect(object);
            areas.push_back(new Area(object));
        } else {
            logger->write(LOG_WARN, "Expected area instead of \"%s\"", type);
        }
    }
}

// The rectangle as the file gives it: the kinds may change it after.
void Map::noteRect(const json_t* object)
{
    const sf::FloatRect rect = json_get_rect(object);
    if (isFarOff(sf::Vector2f(rect.left, rect.top)) || isFarOff(sf::Vector2f(rect.width, rect.height))) {
        ++faults.farObjects;
    }
    if (rect.width < 0.f || rect.height < 0.f) {
        ++faults.negativeSizes;
    }
}

void Map::finishLoading()
{
    // Last, so every point of the map not in a camera area falls back to it.
    areas.push_back(new Area(
        sf::FloatRect(0.f, 0.f, static_cast<float>(size.x * tileSize.x), static_cast<float>(size.y * tileSize.y))));
    // Links name other objects, so every object exists before the first link.
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->reset();
        objects[i]->link(*this);
    }
    // Items and money already picked up stay gone.
    size_t index;
    const json_t* id;
    json_array_foreach(json_object_get(progress->mapNode, "Item"), index, id)
    {
        MapObject* taken = findObjectById(static_cast<int>(json_integer_value(id)));
        if (taken != nullptr) {
            taken->active = false;
        }
    }
}

// Counted per kind, so a map with thousands of faults still gets one line.
void Map::reportFaults() const
{
    std::string text = faults.noLayers ? "no layers" : "";
    appendFault(text, faults.gidsWithoutTile, "gid without a tile left empty", "gids without a tile left empty");
    appendFault(text, faults.shortLayers, "short tile layer filled with empty cells",
                "short tile layers filled with empty cells");
    appendFault(text, faults.shortOutlines, "outline of fewer than two points dropped",
                "outlines of fewer than two points dropped");
    appendFault(text, faults.farObjects, "object at non-finite or huge coordinates",
                "objects at non-finite or huge coordinates");
    appendFault(text, faults.negativeSizes, "object with a negative size", "objects with a negative size");
    if (!text.empty()) {
        logger->write(LOG_WARN, "Map \"%s\" read with faults: %s", data->filename, text.c_str());
    }
}

bool Map::isPlayable(const sf::FloatRect& stand) const
{
    if (cells.empty() || areas.empty()) {
        return false;
    }
    // The whole map is the last area.
    const sf::Vector2f centre(stand.left + stand.width / 2.f, stand.top + stand.height / 2.f);
    return areas.back()->rect.contains(centre);
}

} // namespace zev
