#include "core/content/DataModel.h"

#include "core/app/Log.h"
#include "core/content/DataSheet.h"
#include "core/content/Database.h"

#include <algorithm>

namespace zev {

const EnumEntry BodyKind[] = {
    {BODY_NONE,   "none"  },
    {BODY_SIMPLE, "simple"},
    {BODY_PLAYER, "player"},
    {BODY_JUMPER, "jumper"},
    {BODY_SNIPER, "sniper"},
    {BODY_MOVING, "moving"},
    {BODY_NONE,   nullptr },
};

DataModel::DataModel(const json_t* entry)
    : type(static_cast<BodyKindValue>(enumFromName(json_string_value(json_object_get(entry, "Type")), BodyKind)))
    , sheet(database->getSheet(json_string_value(json_object_get(entry, "Sheet"))))
    , animation(json_object_get(entry, "Animation"))
{
    reportBadAnimations();
}

DataModel::~DataModel() = default;

bool DataModel::findAnimation(const char* name, Animation& out) const
{
    const json_t* value = name != nullptr ? json_object_get(animation, name) : nullptr;
    if (value == nullptr) {
        return false;
    }
    out = readAnimation(value);
    mendAnimation(out, frameCount());
    return true;
}

int DataModel::frameCount() const
{
    return sheet != nullptr ? sheet->sheet->frameCount : 1;
}

DataModel::Animation DataModel::readAnimation(const json_t* value)
{
    Animation result;
    result.first = static_cast<int>(json_integer_value(json_object_get(value, "Start")));
    result.last = static_cast<int>(json_integer_value(json_object_get(value, "End")));
    result.loop = json_is_true(json_object_get(value, "Loop"));
    result.rate = static_cast<float>(json_number_value(json_object_get(value, "Rate")));
    return result;
}

// A negative rate never ends a period and would hang the frame animator. A
// range that runs backwards (or starts past the sheet) has no cycle to wrap
// in when it loops, and flickers between its ends when it does not: it shows
// its first frame, stopped.
bool DataModel::mendAnimation(Animation& animation, int frameCount)
{
    bool mended = false;
    if (!(animation.rate >= 0.0f)) {
        animation.rate = 0.0f;
        mended = true;
    }
    const int lastFrame = frameCount - 1;
    const int last = (animation.last == -1 || animation.last > lastFrame) ? lastFrame : animation.last;
    if (animation.first > last) {
        animation.first = std::min(animation.first, lastFrame);
        animation.last = animation.first;
        mended = true;
    }
    return mended;
}

// Checked once here, so a broken entry costs one line and not one per play.
void DataModel::reportBadAnimations() const
{
    const char* key = nullptr;
    json_t* value = nullptr;
    json_object_foreach(animation, key, value)
    {
        const Animation written = readAnimation(value);
        Animation checked = written;
        if (mendAnimation(checked, frameCount())) {
            logger->write(LOG_ERR, "Animation '%s' of sheet '%s' cannot play as written: Start %d, End %d, Rate %g",
                          key, sheet != nullptr ? sheet->name : "", written.first, written.last,
                          static_cast<double>(written.rate));
        }
    }
}

} // namespace zev
