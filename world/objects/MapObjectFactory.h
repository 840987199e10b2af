#pragma once

#include "core/util/EnumEntry.h"

#include <jansson.h>

namespace zev {

class MapObject;
class WorldHost;

// The "type" of an item of the map's "objects" layer; unknown names read
// OBJECT_UNKNOWN.
enum MapObjectKindValue : int {
    OBJECT_UNKNOWN = -1,
    OBJECT_DECOR = 0,
    OBJECT_DOOR = 1,
    OBJECT_LEVEL = 2,
    OBJECT_ARCADE = 3,
    OBJECT_CHECKPOINT = 4,
    OBJECT_POINTS = 5,
    OBJECT_ITEM = 6,
    OBJECT_NPC = 7,
    OBJECT_ANTIGRAV = 8,
    OBJECT_BUTTON = 9,
    OBJECT_MOVING = 10,
    OBJECT_FRAGILE = 11,
    OBJECT_BREAK = 12,
    OBJECT_YOKU = 13,
    OBJECT_GATE = 14,
    OBJECT_SOLID = 15,
    OBJECT_GOAL = 16,
    OBJECT_WATER = 17,
    OBJECT_WIND = 18
};

extern const EnumEntry MapObjectKind[];

// The object of the item's "type"; null for a type without a class, which
// the loader reports and skips.
MapObject* createMapObject(WorldHost* world, const json_t* object);

} // namespace zev
