#include "core/progress/Checksum.h"

#include "core/app/Log.h"
#include "core/util/FileBytes.h"
#include "core/util/JsonFile.h"
#include "core/util/Utility.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace zev {

Checksum* checksum = nullptr;

namespace {

const char* const sumsFile = Checksum::fileName;
const char* const guardedFiles[] = {"save.json", "records.json"};

// Fixed, so every build reads the sums of every other.
constexpr uint32_t firstSumStart = 0x5a17;
constexpr uint32_t secondSumStart = 0x0c3e;

// A value the game can have stored as a sum.
bool isSum(const json_t* value)
{
    return json_is_integer(value) && json_integer_value(value) >= 0 && json_integer_value(value) <= UINT32_MAX;
}

// Members that are no sum count as missing: their files are refused like
// any file without its sum, and the sums that are right still count.
void dropAllButSums(json_t* sums)
{
    const char* key;
    json_t* member;
    void* next;
    json_object_foreach_safe(sums, next, key, member)
    {
        if (!isSum(member)) {
            json_object_del(sums, key);
        }
    }
}

bool holdsOnlySums(const json_t* value)
{
    const char* key;
    json_t* member;
    json_object_foreach(const_cast<json_t*>(value), key, member)
    {
        if (!isSum(member)) {
            return false;
        }
    }
    return true;
}

bool isNumberCharacter(char character)
{
    return (character >= '0' && character <= '9') || character == '-' || character == '+' || character == '.' ||
        character == 'e' || character == 'E';
}

// The number that ends at `end`, a number the parser cannot hold, becomes a
// null of the same length; false when no such number stands there.
bool blankOutNumber(std::string& bytes, size_t end)
{
    const std::string null = "null";
    size_t start = std::min(end, bytes.size());
    while (start > 0 && isNumberCharacter(bytes[start - 1])) {
        --start;
    }
    if (end > bytes.size() || end - start < null.size()) {
        return false;
    }
    bytes.replace(start, end - start, null + std::string(end - start - null.size(), ' '));
    return true;
}

// Sums as the parser reads them, except that a number too large for it (a
// 26-digit integer, 1e999) is read as no sum instead of spoiling the whole
// file: the other sums still count.
json_t* parseSums(std::string bytes)
{
    for (;;) {
        json_error_t error;
        json_t* value = json_loadb(bytes.data(), bytes.size(), 0, &error);
        if (value != nullptr || json_error_code(&error) != json_error_numeric_overflow ||
            !blankOutNumber(bytes, static_cast<size_t>(error.position))) {
            return value;
        }
    }
}

// Pending sums as an object of sums, or null and why they cannot be used.
json_t* readPendingSums(const char* path, std::string& reason)
{
    std::string bytes;
    if (!readFileBytes(path, bytes, reason)) {
        return nullptr;
    }
    json_error_t error;
    json_t* value = json_loadb(bytes.data(), bytes.size(), 0, &error);
    if (value == nullptr) {
        reason = error.text;
        return nullptr;
    }
    if (!json_is_object(value) || !holdsOnlySums(value)) {
        json_decref(value);
        reason = "not an object of numbers";
        return nullptr;
    }
    return value;
}

uint32_t storedSum(const json_t* sums, const char* file)
{
    return static_cast<uint32_t>(json_integer_value(json_object_get(sums, file)));
}

// Only a regular file can be sums that a cut write left; a link is nothing
// the game made.
bool isPlainFile(const char* path)
{
    struct stat info;
    return lstat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Makes the renames in the working directory durable in the order they were made.
void syncWorkingDirectory()
{
    const int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
}

} // namespace

Checksum::Checksum()
    : sums(nullptr)
{
    // First of all: a write of this run unlinks the pending file it replaces.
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
    sums = json_object();
    if (!fileExists(sumsFile)) {
        return;
    }
    std::string bytes;
    std::string reason;
    if (!readFileBytes(sumsFile, bytes, reason)) {
        holdAll(reason);
        return;
    }
    json_t* value = parseSums(bytes);
    if (json_is_object(value)) {
        dropAllButSums(value);
        json_decref(sums);
        sums = value;
        return;
    }
    const char* why = refusalOfParsed(value);
    json_decref(value);
    // Kept, it counts as missing: the guarded files are refused for want of
    // their sums, and the next write puts sums in its place.
    std::string failure;
    if (!keepRefusedCopy(sumsFile, bytes, why, failure)) {
        holdAll(std::string(why) + "; its copy cannot be written: " + failure);
    }
}

void Checksum::holdAll(const std::string& reason)
{
    logger->write(LOG_ERR, "Checksum file cannot be used, save and records are left alone this run: '%s' (%s)",
                  sumsFile, reason.c_str());
    hold(sumsFile);
    for (const char* file : guardedFiles) {
        hold(file);
    }
}

void Checksum::save()
{
    if (isHeld(sumsFile)) {
        return;
    }
    std::string reason;
    if (!writeJsonFileSafely(sumsFile, sums, &reason)) {
        reportWriteFailure(sumsFile, reason);
    }
}

void Checksum::verify(const char* file)
{
    if (!fileExists(file) || isHeld(file)) {
        return;
    }
    std::string bytes;
    std::string reason;
    if (!readFileBytes(file, bytes, reason)) {
        logger->write(LOG_ERR, "File cannot be read and is left alone this run: '%s' (%s)", file, reason.c_str());
        hold(file);
        return;
    }
    if (json_object_get(sums, file) == nullptr) {
        refuse(file, bytes, "no checksum");
    } else if (storedSum(sums, file) != bytesChecksum(bytes)) {
        logger->write(LOG_ERR, "Checksum mismatch: '%s'", file);
        refuse(file, bytes, "checksum mismatch");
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
    if (isHeld(file)) {
        return false;
    }
    const std::string dataTemporary = temporaryPathFor(file);
    const std::string sumsTemporary = temporaryPathFor(sumsFile);
    std::string reason;
    if (!writeJsonToFile(dataTemporary.c_str(), value, &reason)) {
        reportWriteFailure(file, reason);
        return false;
    }
    // The new sums are on disk before the new file takes its place.
    json_t* newSums = json_copy(sums);
    json_object_set_new(newSums, file, json_integer(fileChecksum(dataTemporary.c_str())));
    if (!writeJsonToFile(sumsTemporary.c_str(), newSums, &reason)) {
        reportWriteFailure(sumsFile, reason);
        unlink(dataTemporary.c_str());
        json_decref(newSums);
        return false;
    }
    if (std::rename(dataTemporary.c_str(), file) != 0) {
        reportWriteFailure(file, std::strerror(errno));
        unlink(dataTemporary.c_str());
        unlink(sumsTemporary.c_str());
        json_decref(newSums);
        return false;
    }
    syncWorkingDirectory();
    // Should this rename fail, the next start takes the pending sums.
    if (std::rename(sumsTemporary.c_str(), sumsFile) != 0) {
        reportWriteFailure(sumsFile, std::strerror(errno));
    }
    syncWorkingDirectory();
    json_decref(sums);
    sums = newSums;
    return true;
}

bool Checksum::isHeld(const char* file) const
{
    return file != nullptr && std::find(held.begin(), held.end(), file) != held.end();
}

void Checksum::recoverPendingSums()
{
    const std::string pendingFile = temporaryPathFor(sumsFile);
    if (!isPlainFile(pendingFile.c_str())) {
        return;
    }
    std::string reason;
    json_t* pending = readPendingSums(pendingFile.c_str(), reason);
    if (pending != nullptr && pendingSumsMatch(pending)) {
        std::rename(pendingFile.c_str(), sumsFile);
    } else {
        unlink(pendingFile.c_str());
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

void Checksum::refuse(const char* file, const std::string& bytes, const char* why)
{
    if (!keepRefused(file, bytes, why)) {
        return;
    }
    json_t* empty = json_object();
    if (!write(file, empty)) {
        // Still the refused bytes on disk: not for the data tree.
        hold(file);
    }
    json_decref(empty);
}

bool Checksum::keepRefused(const char* file, const std::string& bytes, const char* why)
{
    std::string failure;
    if (keepRefusedCopy(file, bytes, why, failure)) {
        return true;
    }
    reportWriteFailure((std::string(file) + refusedSuffix).c_str(), failure);
    hold(file);
    return false;
}

bool Checksum::keepRefusedCopy(const char* file, const std::string& bytes, const char* why, std::string& failure)
{
    const std::string copy = std::string(file) + refusedSuffix;
    std::string kept;
    std::string reason;
    const bool alreadyKept = readFileBytes(copy.c_str(), kept, reason) && kept == bytes;
    if (!alreadyKept) {
        if (!writeFileSafely(copy.c_str(), bytes, failure)) {
            return false;
        }
        // The copy is durable before anything takes the file's place.
        syncWorkingDirectory();
    }
    logger->write(LOG_WARN, "Refused '%s' (%s), its bytes are kept in '%s'", file, why, copy.c_str());
    return true;
}

void Checksum::hold(const char* file)
{
    if (!isHeld(file)) {
        held.push_back(file);
    }
}

void Checksum::reportWriteFailure(const char* file, const std::string& reason)
{
    if (std::find(reported.begin(), reported.end(), file) != reported.end()) {
        return;
    }
    reported.push_back(file);
    logger->write(LOG_ERR, "Error writing file: '%s' (%s)", file, reason.c_str());
}

const char* refusalOfParsed(const json_t* value)
{
    if (value == nullptr) {
        return "not valid JSON";
    }
    return json_is_object(value) ? nullptr : "not an object";
}

uint32_t bytesChecksum(const std::string& bytes)
{
    uint32_t first = firstSumStart;
    uint32_t second = secondSumStart;
    for (const char byte : bytes) {
        first = (first + static_cast<unsigned char>(byte)) & 0xffff;
        second = (second + first) & 0xffff;
    }
    return second * 65536u + first;
}

uint32_t fileChecksum(const char* path)
{
    std::string bytes;
    std::string reason;
    return readFileBytes(path, bytes, reason) ? bytesChecksum(bytes) : 0;
}

bool writeEmptyJson(const char* path)
{
    json_t* empty = json_object();
    const bool written = writeJsonFileSafely(path, empty);
    json_decref(empty);
    return written;
}

} // namespace zev
