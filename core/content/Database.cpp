/*
 * Builds every content record from the sections under "Data" of the shared data tree, keeps them
 * in one vector per section, and finds them by name. load walks the sections in a fixed order. For
 * each section, loadList constructs every record from its JSON value, names it by its key, and
 * only then calls postLoad on each. Lookups are linear string compares that log and return null on
 * a miss. The two option builders turn the translations and the loaded themes into JSON menu rows.
 */
#include "core/content/Database.h"

#include "core/app/Log.h"
#include "core/content/DataBoss.h"
#include "core/content/DataCharacter.h"
#include "core/content/DataCutscene.h"
#include "core/content/DataFont.h"
#include "core/content/DataItem.h"
#include "core/content/DataMap.h"
#include "core/content/DataModel.h"
#include "core/content/DataNPC.h"
#include "core/content/DataProjectile.h"
#include "core/content/DataSheet.h"
#include "core/content/DataSound.h"
#include "core/content/DataSprite.h"
#include "core/content/DataTheme.h"
#include "core/content/DataTrack.h"
#include "core/content/DataWeapon.h"
#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"

#include <cstring>

namespace zev {

// Shared instance reached through the extern in the header; it stays null until something assigns
// it.
Database* database = nullptr;

Database::Database() = default;

Database::~Database()
{
    // Each call deletes the records and leaves its vector empty, so the public vectors never hold
    // freed pointers afterwards.
    deleteList(sounds);
    deleteList(tracks);
    deleteList(fonts);
    deleteList(themes);
    deleteList(sheets);
    deleteList(sprites);
    deleteList(models);
    deleteList(projectiles);
    deleteList(weapons);
    deleteList(items);
    deleteList(npcs);
    deleteList(characters);
    deleteList(bosses);
    deleteList(cutscenes);
    deleteList(maps);
}

// Each section may only name records of the sections before it.
void Database::load()
{
    // Moving a section below one whose records name it would make those lookups miss, and the
    // getters would then log an error and give null.
    loadList("SFX", sounds);
    loadList("Track", tracks);
    loadList("UI.Font", fonts);
    loadList("UI.Theme", themes);
    loadList("GFX.Sprite", sprites);
    loadList("GFX.Sheet", sheets);
    loadList("GFX.Model", models);
    loadList("Game.Projectile", projectiles);
    loadList("Game.Weapon", weapons);
    loadList("Game.Item", items);
    loadList("Game.NPC", npcs);
    loadList("Game.Character", characters);
    loadList("Game.Boss", bosses);
    loadList("Game.Cutscene", cutscenes);
    loadList("Game.Map", maps);
}

template <typename T>
void Database::loadList(const char* section, std::vector<T*>& list)
{
    // When the branch is missing or is not an object, jansson's iteration runs zero times and the
    // section stays empty.
    json_t* entries = json_object_get_branchf(dataStore->data, "Data.%s", section);
    const char* key;
    json_t* value;
    json_object_foreach(entries, key, value)
    {
        // The record is built before setName, so its constructor cannot rely on its own name.
        T* record = new T(value);
        list.push_back(record);
        record->setName(key);
    }
    // postLoad runs only once the whole section is in the list, so at that point every record of
    // this section can be found by name.
    for (T* record : list) {
        record->postLoad();
    }
}

template <typename T>
T* Database::findByName(const char* name, const std::vector<T*>& list) const
{
    // A null name gets its own message and is never compared, since strcmp on null is undefined.
    if (name == nullptr) {
        logger->write(LOG_ERR, "Attempt to get NULL object");
        return nullptr;
    }
    // The first match wins; within one section the names come from the keys of one JSON object,
    // which cannot repeat.
    for (T* record : list) {
        if (std::strcmp(record->name, name) == 0) {
            return record;
        }
    }
    logger->write(LOG_ERR, "Object '%s' is not found", name);
    return nullptr;
}

template <typename T>
void Database::deleteList(std::vector<T*>& list)
{
    // Records are deleted from the back, and each is popped right after its delete.
    while (!list.empty()) {
        delete list.back();
        list.pop_back();
    }
}

DataSound* Database::getSound(const char* name) const
{
    return findByName(name, sounds);
}
DataTrack* Database::getTrack(const char* name) const
{
    return findByName(name, tracks);
}
DataFont* Database::getFont(const char* name) const
{
    return findByName(name, fonts);
}
DataTheme* Database::getTheme(const char* name) const
{
    return findByName(name, themes);
}
DataSheet* Database::getSheet(const char* name) const
{
    return findByName(name, sheets);
}
DataSprite* Database::getSprite(const char* name) const
{
    return findByName(name, sprites);
}
DataModel* Database::getModel(const char* name) const
{
    return findByName(name, models);
}
DataProjectile* Database::getProjectile(const char* name) const
{
    return findByName(name, projectiles);
}
DataWeapon* Database::getWeapon(const char* name) const
{
    return findByName(name, weapons);
}
DataItem* Database::getItem(const char* name) const
{
    return findByName(name, items);
}
DataNPC* Database::getNPC(const char* name) const
{
    return findByName(name, npcs);
}
DataCharacter* Database::getCharacter(const char* name) const
{
    return findByName(name, characters);
}
DataBoss* Database::getBoss(const char* name) const
{
    return findByName(name, bosses);
}
DataCutscene* Database::getCutscene(const char* name) const
{
    return findByName(name, cutscenes);
}
DataMap* Database::getMap(const char* name) const
{
    return findByName(name, maps);
}

json_t* Database::languageOptions() const
{
    json_t* options = json_array();
    const char* key;
    json_t* translation;
    // When "Translation" is missing, the loop does not run and the array comes back empty.
    json_object_foreach(json_object_get(dataStore->data, "Translation"), key, translation)
    {
        // A label that is not a string fails the packing: that language is left out.
        const char* label = json_string_value(json_object_get(translation, "Label"));
        // For a translation key "k" whose Label is "L", the row is {"Name": "L", "Value": "k",
        // "Token": false}.
        json_t* row = json_pack("{s:s, s:s, s:b}", "Name", label, "Value", key, "Token", false);
        if (row != nullptr) {
            json_array_append_new(options, row);
        }
    }
    return options;
}

json_t* Database::themeOptions() const
{
    json_t* options = json_array();
    for (const DataTheme* theme : themes) {
        // The theme's name is used both as the text shown and as the value that is stored.
        json_array_append_new(options,
                              json_pack("{s:s, s:s, s:b}", "Name", theme->name, "Value", theme->name, "Token", false));
    }
    return options;
}

} // namespace zev
