#pragma once

#include <jansson.h>

#include <string>
#include <vector>

namespace zev {

// Holds the datamodel and the data tree. Everything is loaded, checked and
// completed with defaults in the constructor; other services then borrow
// nodes of `data` ("Settings", "Data.Game.Cache", "Records").
class DataStore {
public:
    DataStore();
    ~DataStore();

    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    void reload();
    void load(const char* directory);

    // Loaders resolve the directives of the game data they read; they return
    // a new object or null.
    json_t* loadFile(const char* name, const char* directory, bool silent);
    json_t* loadDirectory(const char* name, const char* directory, bool recursive);
    json_t* resolveDirectives(json_t* object, const char* directory);
    json_t* runDirective(const char* text, const char* directory);

    // Datamodel rules
    static void applyTraits(json_t* modelNode, const json_t* traits);
    static json_t* fillDefaults(json_t* target, const json_t* modelNode);
    static void checkClasses(json_t* data, const json_t* classes);
    static void checkConditionalClass(json_t* entry, const json_t* rule);
    static void resolveLinks(const json_t* root, json_t* dataNode, const json_t* modelNode);

    // Validation: what fails is deleted by the caller or here, with its message.
    static void validateObject(json_t* object, const json_t* modelNode, const char* directory);
    static bool validateContainer(json_t* value, const json_t* modelNode, const char* key, const char* directory);
    static bool validateValue(json_t* value, const json_t* modelNode, const char* key, const char* directory);

    // The datamodel as one HTML page, with misc/docs/style.css copied in.
    static void writeDocumentation(const json_t* model, const char* path);

    json_t* model;
    json_t* data;
    json_t* traits;
    json_t* classes;

private:
    // A file of the working directory ("~name") is the player's own: read as
    // plain JSON, so a text beginning with "@" there is only a text.
    json_t* loadPlayersFile(const char* name, const char* path);
    // The files whose directives are being resolved and the directories being
    // walked, by real path: one that comes back on this chain (an include of
    // itself, a link to a directory above) would load itself forever.
    bool isBeingLoaded(const std::string& realPath) const;
    // Counts the files and directories that one outermost load pulls in: a
    // file that includes another many times, at every level, would load
    // without end. False once there are too many.
    bool countLoad(const char* path);
    std::vector<std::string> loadChain;
    int nesting;
    int loadCount;
};

extern DataStore* dataStore;

} // namespace zev
