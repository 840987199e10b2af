/*
 * Reads and writes members of nested jansson objects by dotted paths, deep-merges objects,
 * searches arrays for strings and looks up Tiled custom properties through findProperty. Both path
 * functions bound the path by pathSize, copy it to a stack buffer, cut it in place with splitPath
 * and walk the names with json_object_get. The setter owns the caller's reference from the start
 * and releases it on every refusal except a null value. The formatted variants print the path into
 * a pathSize buffer and pass it on.
 */
#include "core/util/JsonTree.h"

#include "core/app/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace zev {

namespace {

// Splits a copy of the path in place; runs of dots count as one separator.
// Returns the number of names found.
int splitPath(char* buffer, char* names[], int maxNames)
{
    // Example: "..Window..Fullscreen." gives "Window" and "Fullscreen", count 2; an empty or
    // all-dot path gives 0. Names beyond maxNames are dropped.
    int count = 0;
    char* cursor = buffer;
    while (*cursor != '\0' && count < maxNames) {
        while (*cursor == '.') {
            ++cursor;
        }
        if (*cursor == '\0') {
            break;
        }
        names[count++] = cursor;
        while (*cursor != '\0' && *cursor != '.') {
            ++cursor;
        }
        // Ending the name here makes each name its own string inside buffer, so the names are
        // valid only while buffer lives.
        if (*cursor == '.') {
            *cursor++ = '\0';
        }
    }
    return count;
}

// A path of 263 characters holds at most 132 names.
constexpr int maxPathNames = pathSize / 2 + 1;

const json_t* findProperty(const json_t* object, const char* name)
{
    // A missing or non-array "properties" makes the loop run zero times, so the result is null.
    const json_t* properties = json_object_get(object, "properties");
    size_t index;
    const json_t* item;
    json_array_foreach(properties, index, item)
    {
        const char* itemName = json_string_value(json_object_get(item, "name"));
        if (itemName != nullptr && name != nullptr && std::strcmp(itemName, name) == 0) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

json_t* json_object_get_branch(const json_t* root, const char* path)
{
    if (path == nullptr) {
        logger->write(LOG_ERR, "json_object_get_branch: path is NULL");
        return nullptr;
    }
    if (root == nullptr) {
        logger->write(LOG_ERR, "json_object_get_branch: root object is NULL");
        return nullptr;
    }
    if (std::strlen(path) >= static_cast<size_t>(pathSize)) {
        logger->write(LOG_ERR, "json_object_get_branch: path is too long");
        return nullptr;
    }
    char buffer[pathSize];
    std::strcpy(buffer, path);
    char* names[maxPathNames];
    const int count = splitPath(buffer, names, maxPathNames);

    // A path with no names leaves the loop unrun and returns root itself; a missing member or a
    // non-object on the way ends the walk with null.
    json_t* current = const_cast<json_t*>(root);
    for (int i = 0; i < count && current != nullptr; ++i) {
        current = json_object_get(current, names[i]);
    }
    return current;
}

void json_object_set_branch(json_t* root, const char* path, json_t* value)
{
    if (path == nullptr) {
        logger->write(LOG_ERR, "json_object_set_branch: path is NULL");
        json_decref(value);
        return;
    }
    if (root == nullptr) {
        logger->write(LOG_ERR, "json_object_set_branch: root object is NULL");
        json_decref(value);
        return;
    }
    if (value == nullptr) {
        logger->write(LOG_ERR, "json_object_set_branch: new object is NULL");
        return;
    }
    if (std::strlen(path) >= static_cast<size_t>(pathSize)) {
        logger->write(LOG_ERR, "json_object_set_branch: path is too long");
        json_decref(value);
        return;
    }
    char buffer[pathSize];
    std::strcpy(buffer, path);
    char* names[maxPathNames];
    const int count = splitPath(buffer, names, maxPathNames);
    if (count == 0) {
        logger->write(LOG_ERR, "json_object_set_branch: path holds no name");
        json_decref(value);
        return;
    }

    json_t* parent = root;
    for (int i = 0; i < count - 1; ++i) {
        json_t* next = json_object_get(parent, names[i]);
        // A missing step is created as an empty object; json_object_set_new gives the parent its
        // reference, so next stays borrowed. Example: setting "a.b.c" on {} builds {"a":{"b":{}}}
        // before storing c.
        if (next == nullptr && json_is_object(parent)) {
            next = json_object();
            json_object_set_new(parent, names[i], next);
        }
        // A step that exists but is not an object, as "a" in "a.b" over {"a": 5}, refuses the
        // whole set; objects created by earlier steps stay in root.
        if (!json_is_object(next)) {
            json_decref(value);
            return;
        }
        parent = next;
    }
    if (!json_is_object(parent)) {
        json_decref(value);
        return;
    }
    // json_object_set_new takes over value's reference and replaces any member of that name.
    json_object_set_new(parent, names[count - 1], value);
}

json_t* json_object_get_branchf(const json_t* root, const char* format, ...)
{
    if (format == nullptr) {
        return json_object_get_branch(root, nullptr);
    }
    char path[pathSize];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the text to fit, so the length check in json_object_get_branch never refuses
    // it and a cut path is looked up as it stands.
    std::vsnprintf(path, sizeof(path), format, args);
    va_end(args);
    return json_object_get_branch(root, path);
}

void json_object_set_branchf(json_t* root, json_t* value, const char* format, ...)
{
    if (format == nullptr) {
        json_object_set_branch(root, nullptr, value);
        return;
    }
    char path[pathSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(path, sizeof(path), format, args);
    va_end(args);
    json_object_set_branch(root, path, value);
}

void json_object_merge(json_t* target, const json_t* source)
{
    // With target equal to source every member would meet itself, so each array would be appended
    // to itself.
    if (!json_is_object(target) || !json_is_object(source) || target == source) {
        return;
    }
    const char* key;
    json_t* value;
    json_object_foreach(const_cast<json_t*>(source), key, value)
    {
        json_t* existing = json_object_get(target, key);
        if (existing == nullptr) {
            // json_object_set adds a reference, so the member is shared with source, not copied.
            json_object_set(target, key, value);
        } else if (json_is_array(value)) {
            if (json_is_array(existing)) {
                // Counted up front: the two may be one shared array.
                const size_t count = json_array_size(value);
                for (size_t i = 0; i < count; ++i) {
                    // Appended items are shared too; example: {"a":[1]} merged with {"a":[2]}
                    // leaves [1, 2] in target. An array over a non-array member leaves that member
                    // as it is.
                    json_array_append(existing, json_array_get(value, i));
                }
            }
        } else if (json_is_object(value)) {
            // When existing is not an object the recursive call returns at its guard and existing
            // is kept.
            json_object_merge(existing, value);
        } else {
            json_object_set(target, key, value);
        }
    }
}

bool json_array_has_string(const json_t* array, const char* text)
{
    if (text == nullptr) {
        return false;
    }
    size_t index;
    const json_t* item;
    json_array_foreach(array, index, item)
    {
        const char* itemText = json_string_value(item);
        if (itemText != nullptr && std::strcmp(itemText, text) == 0) {
            return true;
        }
    }
    return false;
}

bool json_has_property(const json_t* object, const char* name)
{
    return findProperty(object, name) != nullptr;
}

json_t* json_get_property(const json_t* object, const char* name)
{
    const json_t* item = findProperty(object, name);
    if (item == nullptr) {
        logger->write(LOG_ERR, "JSON property '%s' is not found", name != nullptr ? name : "");
        return nullptr;
    }
    return json_object_get(item, "value");
}

json_t* json_get_class_property(const json_t* object, const char* name, const char* member)
{
    const json_t* item = findProperty(object, name);
    if (item == nullptr) {
        logger->write(LOG_ERR, "JSON class '%s' value '%s' is not found", name != nullptr ? name : "",
                      member != nullptr ? member : "");
        return nullptr;
    }
    if (member == nullptr) {
        return nullptr;
    }
    return json_object_get(json_object_get(item, "value"), member);
}

} // namespace zev
