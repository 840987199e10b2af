/*
 * Builds a character record from its data entry. The model, weapon and four sounds are looked up
 * in the database by name while constructing, so they are fixed then; the kind of AI comes from
 * the AIKind table, and the hitbox and offset from X and Y members.
 */
#include "core/content/DataCharacter.h"

#include "core/content/ContentReaders.h"
#include "core/content/Database.h"
#include "core/util/JsonTree.h"
#include "core/util/JsonVectors.h"
#include "core/util/Utility.h"

namespace zev {

// Each name carries its value explicitly, so the order of entries does not set the numbers; the
// null name ends the table.
const EnumEntry AIKind[] = {
    {AI_IDLE,    "idle"   },
    {AI_PLAYER,  "player" },
    {AI_FLOAT,   "float"  },
    {AI_CRAWL,   "crawl"  },
    {AI_CANNON,  "cannon" },
    {AI_SNIPER,  "sniper" },
    {AI_JUMPER,  "jumper" },
    {AI_FOLLOW,  "follow" },
    {AI_LEVELER, "leveler"},
    {AI_BOUNCER, "bouncer"},
    {AI_THROWER, "thrower"},
    {AI_IDLE,    nullptr  },
};

DataCharacter::DataCharacter(const json_t* value)
{
    model = database->getModel(readText(value, "Appearance.Model"));
    weapon = database->getWeapon(readText(value, "Game.Weapon"));
    dieSound = database->getSound(readText(value, "Sound.Die"));
    jumpSound = database->getSound(readText(value, "Sound.Jump"));
    landSound = database->getSound(readText(value, "Sound.Land"));
    swimSound = database->getSound(readText(value, "Sound.Swim"));
    barrel = readNumber(value, "Appearance.Barrel");
    color = readColour(value, "Appearance.Color");
    ai = static_cast<AIKindValue>(enumFromName(readText(value, "Game.AI"), AIKind));
    hitbox = json_get_vector2f(json_object_get_branch(value, "Game.Hitbox"), "X", "Y");
    offset = json_get_vector2f(json_object_get_branch(value, "Game.Offset"), "X", "Y");
    speed = readNumber(value, "Stats.Speed");
    jump = readNumber(value, "Stats.Jump");
    gravity = readNumber(value, "Stats.Gravity");
}

} // namespace zev
