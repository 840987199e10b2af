#pragma once

#include "core/content/DataContent.h"
#include "core/util/EnumEntry.h"

#include <jansson.h>

namespace zev {

enum BossKindValue { BOSS_NONE = 0, BOSS_MAIN = 1 };

extern const EnumEntry BossKind[];

// A boss fight, section "Game.Boss". The bosses read the four objects
// themselves; they stay borrowed from the data tree.
class DataBoss : public DataContent {
public:
    explicit DataBoss(const json_t* value);

    BossKindValue type = BOSS_NONE;
    json_t* gfx = nullptr;
    json_t* sfx = nullptr;
    json_t* model = nullptr;
    json_t* weapon = nullptr;
};

} // namespace zev
