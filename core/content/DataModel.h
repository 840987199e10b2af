#pragma once

#include "core/content/DataContent.h"
#include "core/util/EnumEntry.h"

#include <jansson.h>

namespace zev {

class DataSheet;

enum BodyKindValue {
    BODY_NONE = 0,
    BODY_SIMPLE = 1,
    BODY_PLAYER = 2,
    BODY_JUMPER = 3,
    BODY_SNIPER = 4,
    BODY_MOVING = 5
};

extern const EnumEntry BodyKind[];

// A sheet with named animations, and the kind of body that plays them.
class DataModel : public DataContent {
public:
    // One entry of "Animation"; an end of -1 means the sheet's last frame,
    // a rate of 0 the sheet's rate.
    struct Animation {
        int first = 0;
        int last = 0;
        bool loop = false;
        float rate = 0.0f;
    };

    explicit DataModel(const json_t* entry);
    ~DataModel() override;

    // False when the model has no animation of that name. A range or rate
    // that would stall the frame animator comes back mended.
    bool findAnimation(const char* name, Animation& out) const;

    BodyKindValue type;
    DataSheet* sheet;
    json_t* animation;

private:
    int frameCount() const;
    static Animation readAnimation(const json_t* value);
    static bool mendAnimation(Animation& animation, int frameCount);
    void reportBadAnimations() const;
};

} // namespace zev
