#include "core/util/JsonFile.h"

#include <cstdio>
#include <cstdlib>

namespace zev {

namespace {

void setError(json_error_t* error, const char* path, const std::string& text)
{
    if (error == nullptr) {
        return;
    }
    error->line = -1;
    error->column = -1;
    error->position = 0;
    std::snprintf(error->source, sizeof(error->source), "%s", path);
    std::snprintf(error->text, sizeof(error->text), "%s", text.c_str());
}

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

json_t* readJsonFile(const char* path, json_error_t* error)
{
    std::string bytes;
    std::string reason;
    if (readFileBytes(path, bytes, reason)) {
        return json_loadb(bytes.data(), bytes.size(), 0, error);
    }
    // What is no file says so alone; a file that does not open is told in
    // the parser's own words.
    const char* file = path != nullptr ? path : "";
    const bool noFile = notRegularReason(path) != nullptr;
    setError(error, file, noFile ? reason : "unable to open " + std::string(file) + ": " + reason);
    return nullptr;
}

bool writeJsonToFile(const char* path, const json_t* value, std::string* reason)
{
    return writeJsonWith(writeFreshFile, path, value, reason);
}

bool writeJsonFileSafely(const char* path, const json_t* value, std::string* reason)
{
    return writeJsonWith(writeFileSafely, path, value, reason);
}

} // namespace zev
