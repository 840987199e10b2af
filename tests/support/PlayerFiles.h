#pragma once

#include "core/util/FileBytes.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace zev::test {

// The player's files in the working directory, and the ways a player's
// machine can fail to read or write them.

// save.json or records.json as the game writes them: the text, and its sum
// in checksum.json, so the next start takes it in.
void writeGuardedFile(const std::string& name, const std::string& text);

// While it lives, this process meets file permissions as a player does, also
// when the suite runs as root: the capabilities that override them leave the
// effective set, and come back after.
class FilePermissionsApply {
public:
    FilePermissionsApply();
    ~FilePermissionsApply();

    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    bool dropped;
    uint32_t effective[2];
};

// A file or folder with other permission bits while it lives.
class FileMode {
public:
    FileMode(const std::string& path, mode_t mode);
    ~FileMode();

    FileMode(const FileMode&) = delete;
    FileMode& operator=(const FileMode&) = delete;

private:
    std::string path;
    mode_t before;
};

// While it lives, every write through `fileWriteCall` fails as on a full disk
// (the system's "No space left on device"), wherever the test runs: those of
// the player's files, their refused copies and steam_appid.txt. The log is
// still written.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    WriteCall before;
};

} // namespace zev::test
