#pragma once

#include <jansson.h>

#include <string>

namespace zev {

// The game's JSON files are written with an indent of 4 and sorted keys.
constexpr size_t jsonFileFlags = JSON_INDENT(4) | JSON_SORT_KEYS;

// The temporary file a safe write goes through: "<path>.tmp", beside the target.
std::string temporaryPathFor(const char* path);

// Writes `value` to `path` and forces it to disk; false when anything failed.
bool writeJsonToFile(const char* path, const json_t* value);

// Writes `value` to a temporary file beside `path`, then renames it over
// `path`, so a crash or a full disk never leaves a half-written file: either
// the old file or the new one is there, whole.
bool writeJsonFileSafely(const char* path, const json_t* value);

} // namespace zev
