#include "core/util/JsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zev {

std::string temporaryPathFor(const char* path)
{
    return std::string(path) + ".tmp";
}

bool writeJsonToFile(const char* path, const json_t* value)
{
    if (path == nullptr || value == nullptr) {
        return false;
    }
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        return false;
    }
    bool written = json_dumpf(value, file, jsonFileFlags) == 0;
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    return written;
}

bool writeJsonFileSafely(const char* path, const json_t* value)
{
    if (path == nullptr) {
        return false;
    }
    const std::string temporary = temporaryPathFor(path);
    if (!writeJsonToFile(temporary.c_str(), value)) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace zev
