#pragma once

#include "world/objects/MapObject.h"

namespace zev {

// An entrance to the levels of one game mode: it opens the level select when
// the mode has a level to offer, else it shows the mode's message.
class MapObjectLevel : public MapObject {
public:
    MapObjectLevel(WorldHost* world, const json_t* object);

    void onTouch() override;
    void onUse() override;

    // A GameMode.
    int type;

private:
    static int readType(const json_t* object, int id);
};

} // namespace zev
