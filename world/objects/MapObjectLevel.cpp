/*
 * A level entrance that reads its game mode from the "Type" property. When used, it opens the
 * level select or shows the mode's message, and plays the menu pick sound either way.
 */
#include "world/objects/MapObjectLevel.h"

#include "core/app/Log.h"
#include "core/app/Style.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Progress.h"
#include "world/map/WorldHost.h"

#include <cstring>

namespace zev {

// A type outside the table (a typo such as "Dream") reads as training.
int MapObjectLevel::readType(const json_t* object, int id)
{
    const char* name = textProperty(object, "Type");
    const int type = enumFromName(name, GameMode);
    const char* known = enumToName(type, GameMode);
    // Turning the type back into its name catches a name the table did not match; a missing
    // property gives a null name and is not reported.
    if (name != nullptr && (known == nullptr || std::strcmp(name, known) != 0)) {
        logger->write(LOG_ERR, "Level entrance ID#%d has an unknown type '%s'", id, name);
    }
    return type;
}

MapObjectLevel::MapObjectLevel(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , type(readType(object, id))
{
    setSprite(nameOf(object));
}

void MapObjectLevel::onTouch()
{
    showHint();
}

void MapObjectLevel::onUse()
{
    if (progress->menuHasNew(type)) {
        world->openLevelSelect(type);
    } else {
        world->showMessage(progress->menuMessage(type));
    }
    soundPlayer->play(style->menu.pick);
}

} // namespace zev
