#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zev {

// Guards save.json and records.json against editing outside the game: their
// sums live in checksum.json, and at start-up a file whose sum is missing or
// wrong is replaced by "{}" before the data tree reads it. Its bytes are kept
// beside it first, in "<file>.refused", so nothing the player had is lost;
// the same goes for any player's file that cannot be taken in, checksum.json
// itself included.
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

    // A file this run leaves as it is: neither loaded nor written, because it
    // or its sum could not be read, or its refused bytes could not be kept.
    bool isHeld(const char* file) const;

    // Keeps the bytes of a player's file that is refused (`why` says why) in
    // "<file>.refused" through keepRefusedCopy, with a WARN; false when they
    // cannot be kept, and then the failure is logged and the file is held, so
    // nothing writes over it this run.
    bool keepRefused(const char* file, const std::string& bytes, const char* why);

    json_t* sums;

    static constexpr const char* fileName = "checksum.json";
    static constexpr const char* refusedSuffix = ".refused";

private:
    // A sums file left by a write that was cut off between its two renames.
    void recoverPendingSums();
    static bool pendingSumsMatch(const json_t* pending);
    // Sums that cannot be read, or whose bytes cannot be kept: nothing
    // guarded is trusted or written this run.
    void holdAll(const std::string& reason);
    // Keeps the bytes of a file that failed its sum, then starts it afresh.
    void refuse(const char* file, const std::string& bytes, const char* why);
    // The one writer of refused copies, for keepRefused and for load's own
    // checksum.json; a copy already holding the bytes is left as it is. On
    // failure `failure` says why, and nothing is logged.
    bool keepRefusedCopy(const char* file, const std::string& bytes, const char* why, std::string& failure);
    void hold(const char* file);
    // Once per file and run, however often its writes fail.
    void reportWriteFailure(const char* file, const std::string& reason);

    std::vector<std::string> held;
    std::vector<std::string> reported;
};

// Why the parsed bytes of a player's file cannot be taken in (null: value
// is an object, as every one of those files is).
const char* refusalOfParsed(const json_t* value);

uint32_t bytesChecksum(const std::string& bytes);
uint32_t fileChecksum(const char* path);
bool writeEmptyJson(const char* path);

extern Checksum* checksum;

} // namespace zev
