/*
 * Builds map objects from Tiled items in two steps. The item's "type" string maps through
 * MapObjectKind to a kind number, and objectKinds maps that number to a constructor. The two
 * tables list the same kinds in the same order, so a kind added to the enum needs a row in each.
 * The name table's closing row pairs OBJECT_UNKNOWN with no name, and the kind table closes with
 * otherKinds and no function. createByKind does the row lookup and the call.
 */
#include "world/objects/MapObjectFactory.h"

#include "core/util/KindTable.h"
#include "world/objects/MapObject.h"
#include "world/objects/MapObjectAntigrav.h"
#include "world/objects/MapObjectArcade.h"
#include "world/objects/MapObjectBreak.h"
#include "world/objects/MapObjectButton.h"
#include "world/objects/MapObjectCheckpoint.h"
#include "world/objects/MapObjectDecor.h"
#include "world/objects/MapObjectDoor.h"
#include "world/objects/MapObjectFragile.h"
#include "world/objects/MapObjectGate.h"
#include "world/objects/MapObjectGoal.h"
#include "world/objects/MapObjectItem.h"
#include "world/objects/MapObjectLevel.h"
#include "world/objects/MapObjectMoving.h"
#include "world/objects/MapObjectNPC.h"
#include "world/objects/MapObjectPoints.h"
#include "world/objects/MapObjectSolid.h"
#include "world/objects/MapObjectWater.h"
#include "world/objects/MapObjectWind.h"
#include "world/objects/MapObjectYoku.h"

namespace zev {

// The name table for enumFromName: each Tiled "type" string beside its kind. The prefixes obj_,
// block_ and trigger_ are part of the names as the map writes them.
const EnumEntry MapObjectKind[] = {
    {OBJECT_DECOR,      "obj_decor"     },
    {OBJECT_DOOR,       "obj_door"      },
    {OBJECT_LEVEL,      "obj_level"     },
    {OBJECT_ARCADE,     "obj_arcade"    },
    {OBJECT_CHECKPOINT, "obj_checkpoint"},
    {OBJECT_POINTS,     "obj_points"    },
    {OBJECT_ITEM,       "obj_item"      },
    {OBJECT_NPC,        "obj_npc"       },
    {OBJECT_ANTIGRAV,   "obj_antigrav"  },
    {OBJECT_BUTTON,     "obj_button"    },
    {OBJECT_MOVING,     "block_moving"  },
    {OBJECT_FRAGILE,    "block_fragile" },
    {OBJECT_BREAK,      "block_break"   },
    {OBJECT_YOKU,       "block_yoku"    },
    {OBJECT_GATE,       "block_gate"    },
    {OBJECT_SOLID,      "block_solid"   },
    {OBJECT_GOAL,       "trigger_goal"  },
    {OBJECT_WATER,      "trigger_water" },
    {OBJECT_WIND,       "trigger_wind"  },
    {OBJECT_UNKNOWN,    nullptr         },
};

namespace {

// Adapts each class's constructor to the single signature that the kind table stores, so every row
// holds the same function type.
template <typename Kind>
MapObject* create(WorldHost* world, const json_t* object)
{
    return createKind<Kind, MapObject, WorldHost*, const json_t*>(world, object);
}

// One row per object kind that has its class.
const KindRow<MapObject, WorldHost*, const json_t*> objectKinds[] = {
    {OBJECT_DECOR,      create<MapObjectDecor>     },
    {OBJECT_DOOR,       create<MapObjectDoor>      },
    {OBJECT_LEVEL,      create<MapObjectLevel>     },
    {OBJECT_ARCADE,     create<MapObjectArcade>    },
    {OBJECT_CHECKPOINT, create<MapObjectCheckpoint>},
    {OBJECT_POINTS,     create<MapObjectPoints>    },
    {OBJECT_ITEM,       create<MapObjectItem>      },
    {OBJECT_NPC,        create<MapObjectNPC>       },
    {OBJECT_ANTIGRAV,   create<MapObjectAntigrav>  },
    {OBJECT_BUTTON,     create<MapObjectButton>    },
    {OBJECT_MOVING,     create<MapObjectMoving>    },
    {OBJECT_FRAGILE,    create<MapObjectFragile>   },
    {OBJECT_BREAK,      create<MapObjectBreak>     },
    {OBJECT_YOKU,       create<MapObjectYoku>      },
    {OBJECT_GATE,       create<MapObjectGate>      },
    {OBJECT_SOLID,      create<MapObjectSolid>     },
    {OBJECT_GOAL,       create<MapObjectGoal>      },
    {OBJECT_WATER,      create<MapObjectWater>     },
    {OBJECT_WIND,       create<MapObjectWind>      },
    {otherKinds,        nullptr                    },
};

} // namespace

MapObject* createMapObject(WorldHost* world, const json_t* object)
{
    // json_string_value returns null when "type" is absent or is not a string.
    const char* type = json_string_value(json_object_get(object, "type"));
    // No name at all would read as the first row.
    const int kind = enumFromName(type != nullptr ? type : "", MapObjectKind);
    // The kind chooses a row of objectKinds, and that row's function constructs the object from
    // the world and the item; for example, "block_break" reads 12 and builds a MapObjectBreak.
    return createByKind(objectKinds, kind, world, object);
}

} // namespace zev
