/*
 * Callbacks run by menu rows. Each one receives its row's jansson payload and the owner that
 * registered it, and casts that owner back to ProcessWorld or PanelLevels. State changes go
 * through the global application and progress. The level select's highlight callback takes a map
 * name out of a dotted row name and asks the database for that map.
 */
#include "interface/menu/GameCallbacks.h"

#include "core/app/Application.h"
#include "core/content/Database.h"
#include "core/progress/Progress.h"
#include "core/util/TextSizes.h"
#include "interface/panels/PanelLevels.h"
#include "interface/processes/ProcessWorld.h"

#include <cstdio>
#include <cstring>

namespace zev {

namespace {

// Searched for inside a highlighted row's name.
const char* const mapTokenStart = "Game.Map.";
// The width in the pattern below.
static_assert(nameSize == 128, "a map name holds nameSize - 1 characters");

const char* memberText(const json_t* payload, const char* member)
{
    // A missing member or a value that is not a string gives a null text.
    return json_string_value(json_object_get(payload, member));
}

} // namespace

void menuSetState(void*, json_t* payload)
{
    application->setState(enumFromName(json_string_value(payload), StateId));
}

void menuStartGame(void*, json_t* payload)
{
    // Only a JSON true starts a new game. A false or missing member keeps the saved one.
    if (json_is_true(json_object_get(payload, "New"))) {
        progress->newGame(enumFromName(memberText(payload, "Difficulty"), Difficulty));
    }
    // Runs in both cases; for a new game it runs after newGame.
    progress->load();
    // A game closed after its final map was completed ends as the campaign does.
    application->setState(progress->finished ? STATE_FINISH : STATE_GAME);
}

void menuResume(void* owner, json_t*)
{
    static_cast<ProcessWorld*>(owner)->resume();
}

void menuLeaveLevel(void* owner, json_t*)
{
    static_cast<ProcessWorld*>(owner)->leaveMap();
}

void worldOnLevelPicked(void* owner, json_t* payload)
{
    static_cast<ProcessWorld*>(owner)->travelTo(memberText(payload, "Map"), memberText(payload, "Mode"));
}

void levelsOnHighlight(void* owner, const char* name)
{
    PanelLevels* panel = static_cast<PanelLevels*>(owner);
    // strstr finds the token anywhere in the name, so text may come before it.
    const char* token = name != nullptr ? std::strstr(name, mapTokenStart) : nullptr;
    char mapName[nameSize] = {};
    // %127[^.] reads up to the next dot, at most 127 characters, which fits the 128-byte array.
    // "Game.Map.Forest.Name" gives "Forest". The count covers only that conversion, not the
    // ".Name" that follows.
    if (token == nullptr || std::sscanf(token, "Game.Map.%127[^.].Name", mapName) != 1) {
        // Without a map token nothing is highlighted and showLevel is not called.
        panel->highlighted = nullptr;
        return;
    }
    panel->highlighted = database->getMap(mapName);
    panel->showLevel();
}

void levelsOnBack(void* owner, json_t*)
{
    static_cast<PanelLevels*>(owner)->close();
}

void levelsOnPick(void* owner, json_t* payload)
{
    static_cast<PanelLevels*>(owner)->notifyPick(payload);
}

} // namespace zev
