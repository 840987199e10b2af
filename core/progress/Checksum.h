#pragma once

#include <jansson.h>

#include <cstdint>

namespace zev {

// Guards save.json and records.json against editing outside the game: their
// sums live in checksum.json, and at start-up a file whose sum is missing or
// wrong is replaced by "{}" before the data tree reads it.
class Checksum {
public:
    Checksum();
    ~Checksum();

    Checksum(const Checksum&) = delete;
    Checksum& operator=(const Checksum&) = delete;

    void load();
    void save();
    void verify(const char* file);
    void update(const char* file);
    void reset(const char* file);

    // Writes a guarded file together with its new sum, so that a crash at any
    // moment leaves either the old pair or the new one; false when the write
    // failed, and then the old file and its sum are still there.
    bool write(const char* file, const json_t* value);

    json_t* sums;

private:
    // A sums file left by a write that was cut off between its two renames.
    void recoverPendingSums();
    static bool pendingSumsMatch(const json_t* pending);
};

uint32_t fileChecksum(const char* path);
bool writeEmptyJson(const char* path);

extern Checksum* checksum;

} // namespace zev
