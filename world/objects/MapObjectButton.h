#pragma once

#include "core/app/Timer.h"
#include "world/objects/MapObject.h"

namespace zev {

class Boss;
class DataSound;

// A button of a boss's arena. The boss enables its buttons one at a time;
// touching the enabled one presses it, and it stays pressed until the boss
// resets it. While it can be pressed it pulses.
class MapObjectButton : public MapObject {
public:
    static constexpr float flashPeriod = 0.7f;
    // The last part of each period, shown white and larger.
    static constexpr float pulseTime = 0.1f;
    static constexpr float pulseScale = 1.3f;

    // "Boss" is the boss's Tiled id; the sprite is the model of the "name".
    MapObjectButton(WorldHost* world, const json_t* object);

    void reset() override;
    void tick() override;
    void onTouch() override;
    void link(Map& map) override;

    void enable();
    // "Inactive" until enabled, then "Idle", then "Pressed".
    void updateAnimation();

    Boss* boss;
    DataSound* sound;
    Timer flash;
    int bossId;
    bool enabled;
    bool pressed;
};

} // namespace zev
