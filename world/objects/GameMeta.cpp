/*
 * Each lookup formats the key into a path under the data store's game meta names, reads the string
 * there and asks the database for the record of that name; sounds sit under SFX, sheets and models
 * share GFX.
 */
#include "world/objects/GameMeta.h"

#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"

namespace zev {

namespace {

const char* metaName(const char* format, const char* key)
{
    return json_string_value(json_object_get_branchf(dataStore->data, format, key));
}

} // namespace

DataSound* gameMetaSound(const char* key)
{
    return database->getSound(metaName("Data.Game.Meta.SFX.%s", key));
}

DataSheet* gameMetaSheet(const char* key)
{
    return database->getSheet(metaName("Data.Game.Meta.GFX.%s", key));
}

DataModel* gameMetaModel(const char* key)
{
    return database->getModel(metaName("Data.Game.Meta.GFX.%s", key));
}

} // namespace zev
