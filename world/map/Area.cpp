/*
 * An area built from a map object or a plain rectangle. Enter plays the area's own track the first
 * time only and reports whether it did.
 */
#include "world/map/Area.h"

#include "core/content/DataTrack.h"
#include "core/content/Database.h"
#include "core/util/JsonTree.h"
#include "core/util/JsonVectors.h"

namespace zev {

Area::Area(const json_t* object)
    : track(nullptr)
    , rect(json_get_rect(object))
    , played(true)
{
    const char* name = json_string_value(json_get_property(object, "Track"));
    // A missing or empty Track leaves played set and track null, so enter never plays anything for
    // this area.
    if (name != nullptr && name[0] != '\0') {
        track = database->getTrack(name);
        played = false;
    }
}

Area::Area(const sf::FloatRect& rect)
    : track(nullptr)
    , rect(rect)
    , played(true)
{
}

bool Area::enter()
{
    if (played || track == nullptr) {
        return false;
    }
    played = true;
    track->play(false);
    return true;
}

} // namespace zev
