/*
 * Splits one fuzz input into files at "\n--- <path>" lines and screens them before anything is
 * written. Paths must be relative, printable, short and free of "..". A JSON string starting with
 * "@" must not carry an argument that climbs up or starts at the root. Only then does
 * writeFuzzFile put the bytes on disk, creating parent folders.
 */
#include "fuzz/FuzzInput.h"

#include <jansson.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace zev::fuzz {

namespace {

// The separator carries the leading newline, so that newline is not left at the end of the file
// above. The header alone matches only at the very start of the input.
const std::string header = "--- ";
const std::string separator = "\n" + header;

// Longer paths are cut by the loader's path buffers anyway.
constexpr size_t longestPath = 120;

// The path on the header line that starts at `at`; returns where the file's bytes begin.
size_t readPath(const std::string& input, size_t at, std::string& path)
{
    // A header with no newline after it ends the input. Its file takes the rest as its path and
    // gets empty bytes.
    const size_t end = input.find('\n', at);
    if (end == std::string::npos) {
        path = input.substr(at);
        return input.size();
    }
    path = input.substr(at, end - at);
    return end + 1;
}

bool isUnsafeArgument(const char* text)
{
    // Only the text after the first blank is the argument. "@include ../x" is unsafe, while
    // "@include" alone and "@include meta.json" are not.
    const char* blank = std::strchr(text, ' ');
    if (blank == nullptr) {
        return false;
    }
    const std::string argument(blank + 1);
    return argument.find("..") != std::string::npos || (!argument.empty() && argument[0] == '/');
}

// Walks every object, in arrays too, so nothing the loader might run is missed.
bool holdsUnsafeDirective(const json_t* value)
{
    // Directives are looked for among the string values of object members. Arrays are walked to
    // reach the objects inside them.
    if (json_is_object(value)) {
        const char* key;
        json_t* member;
        json_object_foreach(const_cast<json_t*>(value), key, member)
        {
            const char* text = json_string_value(member);
            if (text != nullptr && text[0] == '@' && isUnsafeArgument(text)) {
                return true;
            }
            if (holdsUnsafeDirective(member)) {
                return true;
            }
        }
    } else if (json_is_array(value)) {
        size_t index;
        const json_t* item;
        json_array_foreach(value, index, item)
        {
            if (holdsUnsafeDirective(item)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::vector<FuzzFile> splitFiles(const uint8_t* data, size_t size, const std::string& firstPath)
{
    // For example, "A\n--- b\nB" gives the first file "A" and file b with "B". Empty input still
    // yields one empty file under firstPath.
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<FuzzFile> files;
    std::string path = firstPath;
    size_t start = 0;
    // A "---" line at the very start names the first file itself.
    if (input.compare(0, header.size(), header) == 0) {
        start = readPath(input, header.size(), path);
    }
    while (true) {
        const size_t next = input.find(separator, start);
        files.push_back({path, input.substr(start, next == std::string::npos ? std::string::npos : next - start)});
        if (next == std::string::npos) {
            return files;
        }
        start = readPath(input, next + separator.size(), path);
    }
}

bool isSafePath(const std::string& path)
{
    // Any ".." is refused, even inside a name such as "a..b".
    if (path.empty() || path.size() > longestPath || path[0] == '/' || path.find("..") != std::string::npos) {
        return false;
    }
    for (char c : path) {
        // Only characters from space to tilde pass; where char is signed, bytes above 127 are
        // negative and fail the first test.
        if (c < ' ' || c > '~') {
            return false;
        }
    }
    // A trailing slash would name a directory, not a file.
    return path.back() != '/';
}

bool hasUnsafeDirective(const std::string& bytes)
{
    // Bytes that do not parse give null, which is neither object nor array, so they hold no
    // directive.
    json_t* value = json_loadb(bytes.data(), bytes.size(), 0, nullptr);
    const bool unsafe = holdsUnsafeDirective(value);
    json_decref(value);
    return unsafe;
}

bool writeFuzzFile(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    // A bare file name has no parent, so no folder is created. A failed open or write shows in the
    // stream's state.
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) {
            return false;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace zev::fuzz
