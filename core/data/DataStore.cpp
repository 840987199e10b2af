/*
 * Builds the data tree: it loads the datamodel first, then the game data of the base directory,
 * checks that data against the model, merges it, and completes it. loadFile and loadDirectory read
 * JSON and call resolveDirectives, which turns "@" texts into further loadFile or loadDirectory
 * calls. These recursive calls share loadChain, nesting and loadCount, which stop a file that
 * includes itself, chains that nest too deep, and loads that multiply. Files named with "~" belong
 * to the player and take a separate path. That path reads raw JSON and may consult the checksum
 * service.
 */
#include "core/data/DataStore.h"

#include "core/app/Log.h"
#include "core/data/SchemaAttributes.h"
#include "core/progress/Checksum.h"
#include "core/util/FileBytes.h"
#include "core/util/JsonFile.h"
#include "core/util/JsonMembers.h"
#include "core/util/JsonTree.h"
#include "core/util/StringHelpers.h"
#include "core/util/Utility.h"

#include <dirent.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zev {

DataStore* dataStore = nullptr;

namespace {

// Deeper than any sane layout of includes and directories; beyond it a
// chain of directives is taken for a loop.
constexpr int maxNesting = 32;

// Far more files and directories than any game data spreads over; past it
// a load that multiplies its includes is cut.
constexpr int maxLoads = 4096;

// The model's own directory, which holds the model file.
constexpr const char* datamodelDirectory = "data/dm";

// The directory part of a file path, up to its last "/".
std::string directoryOf(const char* path)
{
    // For "data/json/main.json" the result is "data/json"; a path with no slash, or whose only
    // slash is the first character, comes back unchanged.
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr || slash == path) {
        return path;
    }
    return std::string(path, slash - path);
}

// The parsed top value of a file when it is an object; else null, logged.
json_t* topObject(json_t* value, const char* path, const char* errorText)
{
    // Takes ownership of value: a non-object is released here, and an object is handed to the
    // caller.
    if (value == nullptr) {
        logger->write(LOG_ERR, "Error loading file: '%s' (%s)", path, errorText);
        return nullptr;
    }
    if (!json_is_object(value)) {
        logger->write(LOG_ERR, "File has invalid format: '%s'", path);
        json_decref(value);
        return nullptr;
    }
    return value;
}

std::string realPathOf(const char* path)
{
    char resolved[PATH_MAX];
    // If realpath fails, the raw text is kept, so the loop check then compares the paths as
    // written.
    if (realpath(path, resolved) == nullptr) {
        return path;
    }
    return resolved;
}

} // namespace

DataStore::DataStore()
    : model(nullptr)
    , data(nullptr)
    , traits(nullptr)
    , classes(nullptr)
    , nesting(0)
    , loadCount(0)
{
    // Traits are loaded before the model because applyTraits needs them. The model must exist
    // before reload, which builds data from it. Each of these top-level loads starts with nesting
    // at 0, so each one gets a fresh load count.
    traits = loadDirectory("trait", datamodelDirectory, true);
    classes = loadDirectory("class", datamodelDirectory, true);
    model = loadFile("main.json", "data/dm/model", false);
    applyTraits(model, traits);
    reload();
}

DataStore::~DataStore()
{
    json_decref(data);
    json_decref(traits);
    json_decref(classes);
    json_decref(model);
}

void DataStore::reload()
{
    // Any node of the old tree that is held elsewhere without its own reference does not survive
    // this decref.
    json_decref(data);
    // With a null target, fillDefaults creates a new object, so data starts as the model's
    // defaults alone.
    data = fillDefaults(nullptr, model);
    load(baseDirectory);
}

void DataStore::load(const char* directory)
{
    logger->write(LOG_INFO, "Loading data from: '%s'", directory);
    json_t* loaded = loadFile("json/main.json", directory, false);
    if (loaded != nullptr) {
        // Validation runs before the merge, so the members it deletes never reach data.
        validateObject(loaded, model, directory);
        json_object_merge(data, loaded);
    }
    // These steps run even when the file failed to load. The second fillDefaults completes what
    // checkEntry and the merge add; for example, an empty object that checkEntry inserts for a
    // missing name gets its defaults here.
    checkClasses(data, classes);
    resolveLinks(data, data, model);
    fillDefaults(data, model);
    // json_decref on null does nothing, so a failed load needs no separate branch here.
    json_decref(loaded);
}

json_t* DataStore::loadFile(const char* name, const char* directory, bool silent)
{
    if (name == nullptr || directory == nullptr) {
        return nullptr;
    }
    // "~name" drops the tilde and reads name from the working directory, whatever directory the
    // caller passed.
    const bool playersFile = name[0] == '~';
    if (playersFile) {
        ++name;
        directory = ".";
    }
    char path[pathSize];
    // snprintf cuts any path longer than pathSize, so an overlong path is looked up truncated.
    std::snprintf(path, sizeof(path), "%s/%s", directory, name);
    logger->write(LOG_DBG, "Loading file: '%s'", path);

    // silent hides only the "not found" message; the other failures below still log.
    if (!fileExists(path)) {
        if (!silent) {
            logger->write(LOG_ERR, "File not found: '%s'", path);
        }
        return nullptr;
    }
    // The player's file bypasses the loop, nesting and count checks and all directive resolution.
    if (playersFile) {
        return loadPlayersFile(name, path);
    }
    const std::string realPath = realPathOf(path);
    if (isBeingLoaded(realPath)) {
        logger->write(LOG_ERR, "File includes itself: '%s'", path);
        return nullptr;
    }
    if (nesting >= maxNesting) {
        logger->write(LOG_ERR, "Includes nested too deep: '%s'", path);
        return nullptr;
    }
    // The count goes up only for a file that has passed the loop and depth checks.
    if (!countLoad(path)) {
        return nullptr;
    }

    json_error_t error;
    // error.text is used only when parsing failed, because topObject reads it only for a null
    // value.
    json_t* object = topObject(readJsonFile(path, &error), path, error.text);
    if (object == nullptr) {
        return nullptr;
    }

    // The path is pushed before the directives run so a nested include of this same file is
    // caught. It is popped afterwards, so two sibling includes of one file both load, and each is
    // counted.
    loadChain.push_back(realPath);
    ++nesting;
    // Directive arguments resolve against the directory of the file that contains them, not the
    // caller's directory.
    resolveDirectives(object, directoryOf(path).c_str());
    --nesting;
    loadChain.pop_back();
    return object;
}

json_t* DataStore::loadPlayersFile(const char* name, const char* path)
{
    // Without the checksums (the documentation tool builds none) nothing is
    // held, refused or kept.
    const bool guarded = checksum != nullptr;
    if (guarded && checksum->isHeld(name)) {
        // The checksums have said why; the tree keeps its defaults.
        return nullptr;
    }
    std::string bytes;
    std::string reason;
    if (!readFileBytes(path, bytes, reason)) {
        logger->write(LOG_ERR, "Error loading file: '%s' (%s)", path, reason.c_str());
        return nullptr;
    }
    json_error_t error;
    json_t* value = json_loadb(bytes.data(), bytes.size(), 0, &error);
    // The refusal is taken before topObject, which may release a non-object value.
    const char* refusal = refusalOfParsed(value);
    json_t* object = topObject(value, path, error.text);
    if (refusal != nullptr && guarded) {
        // What the player made is kept before anything writes over it; if it
        // cannot be, nothing does this run.
        checksum->keepRefused(name, bytes, refusal);
    }
    return object;
}

json_t* DataStore::loadDirectory(const char* name, const char* directory, bool recursive)
{
    if (name == nullptr || directory == nullptr) {
        return nullptr;
    }
    char path[pathSize];
    std::snprintf(path, sizeof(path), "%s/%s", directory, name);
    if (!fileExists(path)) {
        logger->write(LOG_ERR, "Directory not found: '%s'", path);
        return nullptr;
    }
    const std::string realPath = realPathOf(path);
    if (isBeingLoaded(realPath)) {
        logger->write(LOG_ERR, "Directory includes itself: '%s'", path);
        return nullptr;
    }
    if (nesting >= maxNesting) {
        logger->write(LOG_ERR, "Includes nested too deep: '%s'", path);
        return nullptr;
    }
    if (!countLoad(path)) {
        return nullptr;
    }
    DIR* listing = opendir(path);
    if (listing == nullptr) {
        logger->write(LOG_ERR, "Error opening directory: '%s'", path);
        return nullptr;
    }

    loadChain.push_back(realPath);
    ++nesting;
    json_t* result = json_object();
    // readdir gives no defined order, so the order in which entries are merged follows the file
    // system.
    for (const dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
        const char* entryName = entry->d_name;
        // This skips ".", "..", and every hidden file or directory.
        if (entryName[0] == '.') {
            continue;
        }
        char entryPath[pathSize];
        std::snprintf(entryPath, sizeof(entryPath), "%s/%s/%s", directory, name, entryName);
        json_t* value = nullptr;
        // Only regular ".json" files are read. Subdirectories are entered only when recursive, and
        // any other entry is ignored.
        if (isRegularFile(entryPath) && hasExtension(entryName, ".json")) {
            value = loadFile(entryName, path, false);
        } else if (recursive && isDirectory(entryPath)) {
            value = loadDirectory(entryName, path, true);
        }
        if (value != nullptr) {
            // The result takes its own references to the merged members, so the loaded value is
            // released right after.
            json_object_merge(result, value);
            json_decref(value);
        }
    }
    --nesting;
    loadChain.pop_back();
    closedir(listing);
    return result;
}

bool DataStore::isBeingLoaded(const std::string& realPath) const
{
    return std::find(loadChain.begin(), loadChain.end(), realPath) != loadChain.end();
}

bool DataStore::countLoad(const char* path)
{
    // Nesting is 0 only for an outermost call, so each outermost load counts from zero. With
    // maxLoads at 4096, the 4097th load logs once, and it and every later one in the same load
    // return false.
    if (nesting == 0) {
        loadCount = 0;
    }
    ++loadCount;
    if (loadCount == maxLoads + 1) {
        logger->write(LOG_ERR, "Too many files to load, skipping from: '%s'", path);
    }
    return loadCount <= maxLoads;
}

json_t* DataStore::resolveDirectives(json_t* object, const char* directory)
{
    if (!json_is_object(object)) {
        return object;
    }
    const JsonMembers members(object);
    for (const JsonMembers::Member& member : members) {
        const char* key = member.key.c_str();
        if (json_is_object(member.value)) {
            // Nested objects are resolved in place and with the same directory, since they belong
            // to the same file.
            resolveDirectives(json_object_get(object, key), directory);
            continue;
        }
        const char* text = json_string_value(member.value);
        // Non-string values are left alone, and arrays are not entered, so an "@" text inside an
        // array stays a plain text.
        if (text == nullptr || text[0] != '@') {
            continue;
        }
        json_t* value = runDirective(text, directory);
        if (value != nullptr) {
            // The loaded object replaces the directive text. On failure the key is deleted
            // instead, so the member is absent and fillDefaults can supply it later.
            json_object_set_new(object, key, value);
        } else {
            json_object_del(object, key);
        }
    }
    return object;
}

json_t* DataStore::runDirective(const char* text, const char* directory)
{
    enum Operation { DIRECTIVE_INCLUDE, DIRECTIVE_SILENT, DIRECTIVE_DIR, DIRECTIVE_RECURSIVE };
    struct Directive {
        const char* word;
        Operation operation;
    };
    static const Directive directives[] = {
        {"@include",   DIRECTIVE_INCLUDE  },
        {"@silent",    DIRECTIVE_SILENT   },
        {"@dir",       DIRECTIVE_DIR      },
        {"@recursive", DIRECTIVE_RECURSIVE},
    };

    for (const Directive& directive : directives) {
        // The match is only a prefix, so "@dirs x" runs as "@dir".
        if (!startsWith(text, directive.word)) {
            continue;
        }
        // The argument is everything after the first blank: "@include a b.json" loads "a b.json".
        const char* blank = std::strchr(text, ' ');
        if (blank == nullptr) {
            logger->write(LOG_ERR, "Directive has no argument: '%s'", text);
            return nullptr;
        }
        const char* argument = blank + 1;
        switch (directive.operation) {
        case DIRECTIVE_INCLUDE:
            return loadFile(argument, directory, false);
        case DIRECTIVE_SILENT:
            return loadFile(argument, directory, true);
        case DIRECTIVE_DIR:
            return loadDirectory(argument, directory, false);
        case DIRECTIVE_RECURSIVE:
            return loadDirectory(argument, directory, true);
        }
    }
    // A text that starts with "@" but matches no word logs this error, and its key is then deleted
    // by resolveDirectives.
    logger->write(LOG_ERR, "Unknown directive '%s'", text);
    return nullptr;
}

} // namespace zev
