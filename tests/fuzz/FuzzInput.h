#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zev::fuzz {

// One file carried by a fuzz input.
struct FuzzFile {
    std::string path;
    std::string bytes;
};

// A fuzz input that holds several files: the bytes of the first file, then
// for every further file a line "--- <path>" followed by its bytes:
//
//     {"Meta": "@include meta.json"}
//     --- meta.json
//     {"Track": {}}
//
// The first file has the path the target gives it. The newline before a
// "---" line belongs to the separator, not to the file above it.
std::vector<FuzzFile> splitFiles(const uint8_t* data, size_t size, const std::string& firstPath);

// A path that stays below the directory it is taken in: relative, without
// "..", of printable characters, not empty and not too long.
bool isSafePath(const std::string& path);

// True when a file's JSON holds a directive whose argument holds ".." or
// starts with "/": run by the loader it could read outside the scratch
// directory or block on a special file. Bytes that are not JSON hold none.
bool hasUnsafeDirective(const std::string& bytes);

// Writes the bytes to the path, creating its folders; false on failure.
bool writeFuzzFile(const std::string& path, const std::string& bytes);

} // namespace zev::fuzz
