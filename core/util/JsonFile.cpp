#include "core/util/JsonFile.h"

#include <cstdlib>

namespace zev {

namespace {

// Writes the text of a JSON file of the game with one of the byte writers.
bool writeJsonWith(bool (*writeBytes)(const char*, const std::string&, std::string&), const char* path,
                   const json_t* value, std::string* reason)
{
    char* text = value != nullptr ? json_dumps(value, jsonFileFlags) : nullptr;
    std::string why = "no JSON value to write";
    const bool written = text != nullptr && writeBytes(path, text, why);
    std::free(text);
    if (!written && reason != nullptr) {
        *reason = why;
    }
    return written;
}

} // namespace

bool writeJsonToFile(const char* path, const json_t* value, std::string* reason)
{
    return writeJsonWith(writeFreshFile, path, value, reason);
}

bool writeJsonFileSafely(const char* path, const json_t* value, std::string* reason)
{
    return writeJsonWith(writeFileSafely, path, value, reason);
}

} // namespace zev
