#pragma once

#include "core/util/TextSizes.h"

#include <jansson.h>

namespace zev {

// Dotted paths ("Window.Fullscreen") address members of nested objects.
// Readers return borrowed values; setters take over the caller's reference.

json_t* json_object_get_branch(const json_t* root, const char* path);
void json_object_set_branch(json_t* root, const char* path, json_t* value);

// The formatted path is cut to its first 263 characters.
json_t* json_object_get_branchf(const json_t* root, const char* format, ...) __attribute__((format(printf, 2, 3)));
void json_object_set_branchf(json_t* root, json_t* value, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Deep merge sharing the source's values: arrays accumulate, objects are
// joined member by member, scalars take the source's value.
void json_object_merge(json_t* target, const json_t* source);

bool json_array_has_string(const json_t* array, const char* text);

// Custom properties of a Tiled map object: the first item of its
// "properties" array whose "name" matches.
bool json_has_property(const json_t* object, const char* name);
json_t* json_get_property(const json_t* object, const char* name);
json_t* json_get_class_property(const json_t* object, const char* name, const char* member);

} // namespace zev
