#pragma once

#include <jansson.h>

#include <vector>

namespace zev {

class DataSound;
class DataTrack;
class DataFont;
class DataTheme;
class DataSprite;
class DataSheet;
class DataModel;
class DataProjectile;
class DataWeapon;
class DataItem;
class DataNPC;
class DataCharacter;
class DataBoss;
class DataCutscene;
class DataMap;

// Owns every content record and finds them by name. Records are built once,
// section by section, so a record can resolve the names of earlier sections
// while it is being built.
class Database {
public:
    Database();
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void load();

    // Each getter logs an error and gives null when no record has the name.
    DataSound* getSound(const char* name) const;
    DataTrack* getTrack(const char* name) const;
    DataFont* getFont(const char* name) const;
    DataTheme* getTheme(const char* name) const;
    DataSheet* getSheet(const char* name) const;
    DataSprite* getSprite(const char* name) const;
    DataModel* getModel(const char* name) const;
    DataProjectile* getProjectile(const char* name) const;
    DataWeapon* getWeapon(const char* name) const;
    DataItem* getItem(const char* name) const;
    DataNPC* getNPC(const char* name) const;
    DataCharacter* getCharacter(const char* name) const;
    DataBoss* getBoss(const char* name) const;
    DataCutscene* getCutscene(const char* name) const;
    DataMap* getMap(const char* name) const;

    // Choice rows for the options menu; the caller owns the arrays.
    json_t* languageOptions() const;
    json_t* themeOptions() const;

    std::vector<DataSound*> sounds;
    std::vector<DataTrack*> tracks;
    std::vector<DataFont*> fonts;
    std::vector<DataTheme*> themes;
    std::vector<DataModel*> models;
    std::vector<DataSheet*> sheets;
    std::vector<DataSprite*> sprites;
    std::vector<DataProjectile*> projectiles;
    std::vector<DataWeapon*> weapons;
    std::vector<DataItem*> items;
    std::vector<DataNPC*> npcs;
    std::vector<DataCharacter*> characters;
    std::vector<DataBoss*> bosses;
    std::vector<DataCutscene*> cutscenes;
    std::vector<DataMap*> maps;

private:
    template <typename T>
    void loadList(const char* section, std::vector<T*>& list);

    template <typename T>
    T* findByName(const char* name, const std::vector<T*>& list) const;

    template <typename T>
    void deleteList(std::vector<T*>& list);
};

extern Database* database;

} // namespace zev
