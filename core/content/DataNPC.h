#pragma once

#include "core/content/DataContent.h"

#include <jansson.h>

namespace zev {

class DataModel;

// A character to talk to, section "Game.NPC".
class DataNPC : public DataContent {
public:
    explicit DataNPC(const json_t* value);

    DataModel* model = nullptr;
    // Borrowed from the data tree, which outlives every record.
    json_t* speech = nullptr;
    bool wander = false;
    float speed = 0.f;
};

} // namespace zev
