#pragma once

#include "world/bosses/Boss.h"

namespace zev {

// A boss beaten as soon as its fight starts: entering the arena closes the
// gates, and the map's next removal pass completes the map. Its buttons, if
// any, are never enabled.
class BossNone : public Boss {
public:
    BossNone(WorldHost* world, const json_t* object);

    void onActivate() override;
};

} // namespace zev
