#include "core/progress/Checksum.h"

#include "core/app/Log.h"
#include "core/util/JsonFile.h"
#include "core/util/Utility.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zev {

Checksum* checksum = nullptr;

namespace {

const char* const sumsFile = "checksum.json";
const char* const guardedFiles[] = {"save.json", "records.json"};

// Fixed, so every build reads the sums of every other.
constexpr uint32_t firstSumStart = 0x5a17;
constexpr uint32_t secondSumStart = 0x0c3e;

json_t* loadObject(const char* path)
{
    json_t* value = json_load_file(path, 0, nullptr);
    if (!json_is_object(value)) {
        json_decref(value);
        return nullptr;
    }
    return value;
}

uint32_t storedSum(const json_t* sums, const char* file)
{
    return static_cast<uint32_t>(json_integer_value(json_object_get(sums, file)));
}

// Makes the renames in the working directory durable in the order they were made.
void syncWorkingDirectory()
{
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
}

} // namespace

Checksum::Checksum()
    : sums(nullptr)
{
    recoverPendingSums();
    load();
    for (const char* file : guardedFiles) {
        verify(file);
    }
}

Checksum::~Checksum()
{
    json_decref(sums);
}

void Checksum::load()
{
    json_decref(sums);
    sums = loadObject(sumsFile);
    if (sums == nullptr) {
        sums = json_object();
    }
}

void Checksum::save()
{
    writeJsonFileSafely(sumsFile, sums);
}

void Checksum::verify(const char* file)
{
    if (!fileExists(file)) {
        return;
    }
    if (json_object_get(sums, file) == nullptr) {
        reset(file);
        return;
    }
    if (storedSum(sums, file) != fileChecksum(file)) {
        reset(file);
        logger->write(LOG_ERR, "Checksum mismatch: '%s'", file);
    }
}

void Checksum::update(const char* file)
{
    json_object_set_new(sums, file, json_integer(fileChecksum(file)));
    save();
}

void Checksum::reset(const char* file)
{
    json_t* empty = json_object();
    write(file, empty);
    json_decref(empty);
}

bool Checksum::write(const char* file, const json_t* value)
{
    const std::string dataTemporary = temporaryPathFor(file);
    const std::string sumsTemporary = temporaryPathFor(sumsFile);
    if (!writeJsonToFile(dataTemporary.c_str(), value)) {
        std::remove(dataTemporary.c_str());
        return false;
    }
    // The new sums are on disk before the new file takes its place.
    json_t* newSums = json_copy(sums);
    json_object_set_new(newSums, file, json_integer(fileChecksum(dataTemporary.c_str())));
    if (!writeJsonToFile(sumsTemporary.c_str(), newSums) || std::rename(dataTemporary.c_str(), file) != 0) {
        std::remove(dataTemporary.c_str());
        std::remove(sumsTemporary.c_str());
        json_decref(newSums);
        return false;
    }
    syncWorkingDirectory();
    // Should this rename fail, the next start takes the pending sums.
    std::rename(sumsTemporary.c_str(), sumsFile);
    syncWorkingDirectory();
    json_decref(sums);
    sums = newSums;
    return true;
}

void Checksum::recoverPendingSums()
{
    const std::string pendingFile = temporaryPathFor(sumsFile);
    if (!fileExists(pendingFile.c_str())) {
        return;
    }
    json_t* pending = loadObject(pendingFile.c_str());
    if (pending != nullptr && pendingSumsMatch(pending)) {
        std::rename(pendingFile.c_str(), sumsFile);
    } else {
        std::remove(pendingFile.c_str());
    }
    json_decref(pending);
}

bool Checksum::pendingSumsMatch(const json_t* pending)
{
    bool anyMatch = false;
    for (const char* file : guardedFiles) {
        if (json_object_get(pending, file) == nullptr || !fileExists(file)) {
            continue;
        }
        if (storedSum(pending, file) != fileChecksum(file)) {
            return false;
        }
        anyMatch = true;
    }
    return anyMatch;
}

uint32_t fileChecksum(const char* path)
{
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        return 0;
    }
    uint32_t first = firstSumStart;
    uint32_t second = secondSumStart;
    unsigned char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
        for (size_t i = 0; i < count; ++i) {
            first = (first + buffer[i]) & 0xffff;
            second = (second + first) & 0xffff;
        }
    }
    std::fclose(file);
    return second * 65536u + first;
}

bool writeEmptyJson(const char* path)
{
    json_t* empty = json_object();
    const bool written = writeJsonFileSafely(path, empty);
    json_decref(empty);
    return written;
}

} // namespace zev
