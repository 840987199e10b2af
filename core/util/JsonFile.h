#pragma once

#include "core/util/FileBytes.h"

#include <jansson.h>

#include <string>

namespace zev {

// The game's JSON files are written with an indent of 4 and sorted keys.
constexpr size_t jsonFileFlags = JSON_INDENT(4) | JSON_SORT_KEYS;

// Reads and parses the JSON file at `path`, as `json_load_file` would with no
// flags, but refuses what is not a regular file (a pipe, a device, a folder)
// before a byte is read, so nothing waits on it. On failure, null, and
// `error` (when given) says why: the refusal's reason, the one of a file that
// does not open, or the parser's.
json_t* readJsonFile(const char* path, json_error_t* error);

// Writes `value` to `path`, created afresh (`writeFreshFile`), and forces it
// to disk; false when anything failed, and then `reason` (when given) says why.
bool writeJsonToFile(const char* path, const json_t* value, std::string* reason = nullptr);

// Writes `value` through a temporary file (`writeFileSafely`).
bool writeJsonFileSafely(const char* path, const json_t* value, std::string* reason = nullptr);

} // namespace zev
