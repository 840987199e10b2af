/*
 * Builds a level record from its data entry, owning the preview picture and resolving the player
 * and cutscenes by name. After the map section is loaded, postLoad opens the level's Tiled file
 * once, counts collectable objects in its object layers, and frees the file again.
 */
#include "core/content/DataMap.h"

#include "core/app/Log.h"
#include "core/content/ContentReaders.h"
#include "core/content/Database.h"
#include "core/media/Picture.h"
#include "core/util/JsonFile.h"
#include "core/util/JsonTree.h"
#include "core/util/JsonVectors.h"
#include "core/util/StringHelpers.h"
#include "core/util/Utility.h"

#include <cstring>

namespace zev {

DataMap::DataMap(const json_t* value)
{
    preview = new Picture(readText(value, "Preview"), false, false);
    spawn = json_get_vector2i(json_object_get_branch(value, "Spawn"), "X", "Y");
    player = database->getCharacter(readText(value, "Player"));
    intro = database->getCutscene(readText(value, "Cutscene.Intro"));
    outro = database->getCutscene(readText(value, "Cutscene.Outro"));
    track = database->getTrack(readText(value, "Track"));
    final = readFlag(value, "Final");
    replay = readFlag(value, "Replay");
    restartOnDeath = readFlag(value, "RestartOnDeath");
    recordsAchievement = readFlag(value, "Records.Achievement");
    recordsLeaderboard = readFlag(value, "Records.Leaderboard");
    copyText(filename, sizeof(filename), readText(value, "Filename"));
    copyText(next, sizeof(next), readText(value, "Next"));
}

DataMap::~DataMap()
{
    delete preview;
}

// The save game's collection checks need these counts for maps never played.
void DataMap::postLoad()
{
    // Reset first, so a file that fails to load leaves both counts at 0.
    itemCount = 0;
    pointsCount = 0;
    json_error_t error;
    json_t* file = readJsonFile(filename, &error);
    if (file == nullptr) {
        logger->write(LOG_ERR, "Error loading map: \"%s\" (%s)", filename, error.text);
        return;
    }
    size_t index;
    const json_t* layer;
    // jansson iterates nothing over a missing layers array; every layer named objects adds to the
    // counts.
    json_array_foreach(json_object_get(file, "layers"), index, layer)
    {
        const char* name = json_string_value(json_object_get(layer, "name"));
        if (name != nullptr && std::strcmp(name, "objects") == 0) {
            countObjects(layer);
        }
    }
    // Layer pointers come from this tree and must not be used after it is freed.
    json_decref(file);
}

void DataMap::countObjects(const json_t* layer)
{
    size_t index;
    const json_t* object;
    json_array_foreach(json_object_get(layer, "objects"), index, object)
    {
        const char* type = json_string_value(json_object_get(object, "type"));
        if (type == nullptr) {
            continue;
        }
        if (std::strcmp(type, "obj_item") == 0) {
            itemCount += 1;
        } else if (std::strcmp(type, "obj_points") == 0) {
            // Points objects count as items too: 3 obj_item and 2 obj_points give itemCount 5,
            // pointsCount 2.
            itemCount += 1;
            pointsCount += 1;
        }
    }
}

} // namespace zev
