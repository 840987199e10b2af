/*
 * Builds a boss record: the kind is looked up in BossKind by name, and four sub-objects stay as
 * pointers into the data tree.
 */
#include "core/content/DataBoss.h"

#include "core/content/ContentReaders.h"
#include "core/util/JsonTree.h"

namespace zev {

// The null name ends the table.
const EnumEntry BossKind[] = {
    {BOSS_NONE, "none" },
    {BOSS_MAIN, "main" },
    {BOSS_NONE, nullptr},
};

DataBoss::DataBoss(const json_t* value)
{
    type = static_cast<BossKindValue>(enumFromName(readText(value, "Type"), BossKind));
    gfx = json_object_get_branch(value, "GFX");
    sfx = json_object_get_branch(value, "SFX");
    model = json_object_get_branch(value, "Model");
    weapon = json_object_get_branch(value, "Weapon");
}

} // namespace zev
