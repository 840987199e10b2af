#pragma once

#include "world/objects/MapObject.h"

namespace zev {

class DataSound;

// Where the player comes back after a death once it has touched it. A
// checkpoint exists only from its "Difficulty" up (every one in replay);
// touching another turns the current one off.
class MapObjectCheckpoint : public MapObject {
public:
    static constexpr int splashCount = 8;
    static constexpr float splashSpread = 1.5707963f;

    MapObjectCheckpoint(WorldHost* world, const json_t* object);

    void onTouch() override;
    void link(Map& map) override;

    void deactivate();
    // The saved checkpoint when the map starts: reached, shown "Active".
    void markReached();
    // "Active" when reached, else "Inactive", at the same point of the cycle.
    void updateAnimation();

    DataSound* sound;
    int difficulty;
    bool reached;
};

} // namespace zev
