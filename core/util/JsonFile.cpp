#include "core/util/JsonFile.h"

#include <cstdlib>

namespace zev {

namespace {

// The text of a JSON file of the game; false when the value cannot be written.
bool jsonFileText(const json_t* value, std::string& text, std::string& reason)
{
    char* dumped = value != nullptr ? json_dumps(value, jsonFileFlags) : nullptr;
    if (dumped == nullptr) {
        reason = "no JSON value to write";
        return false;
    }
    text = dumped;
    std::free(dumped);
    return true;
}

} // namespace

bool writeJsonToFile(const char* path, const json_t* value, std::string* reason)
{
    std::string text;
    std::string why;
    const bool written = jsonFileText(value, text, why) && writeFreshFile(path, text, why);
    if (!written && reason != nullptr) {
        *reason = why;
    }
    return written;
}

bool writeJsonFileSafely(const char* path, const json_t* value, std::string* reason)
{
    std::string text;
    std::string why;
    const bool written = jsonFileText(value, text, why) && writeFileSafely(path, text, why);
    if (!written && reason != nullptr) {
        *reason = why;
    }
    return written;
}

} // namespace zev
