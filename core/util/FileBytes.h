#pragma once

#include <string>
#include <sys/types.h>

namespace zev {

// Reads the whole of a regular file into `bytes`. Anything else (a directory,
// a pipe, a device) is refused before it is opened, so a pipe never blocks
// the start-up. On failure `reason` says why.
bool readFileBytes(const char* path, std::string& bytes, std::string& reason);

// True when `path` is a regular file that this process may open for reading.
bool isReadableFile(const char* path);

// Why what stands at `path` is no file to read ("not a regular file" for a
// folder, a pipe, a device or a socket), or null when it is a regular file or
// nothing is there. Links are followed and
// nothing is opened, so the test never waits.
const char* notRegularReason(const char* path);

// Creates `path` afresh for writing and gives its descriptor, or -1 with the
// system's reason. Whatever had that name is unlinked first and the file is
// then created exclusively, without following a link: a link planted there
// goes (a symbolic or a hard one), its target is never written.
int createFreshFile(const char* path, std::string& reason);

// Creates `path` afresh, as above, and writes `bytes` to it, forced to disk.
// On failure `reason` holds the system's reason and no file of ours is left
// at `path`.
bool writeFreshFile(const char* path, const std::string& bytes, std::string& reason);

// The system call behind every write of `writeFreshFile`, and so of
// `writeFileSafely` and the JSON writers; the log writes without it. Only
// tests put another one here, to meet a disk that fails (see tests/support).
using WriteCall = ssize_t (*)(int file, const void* bytes, size_t count);
extern WriteCall fileWriteCall;

// The temporary file a safe write goes through: "<path>.tmp", beside the
// target. The name is fixed: a start-up looks for what a cut write left.
std::string temporaryPathFor(const char* path);

// Writes `bytes` to the temporary file, then renames it over `path`, so a
// crash or a full disk never leaves a half-written file: either the old file
// or the new one is there, whole.
bool writeFileSafely(const char* path, const std::string& bytes, std::string& reason);

} // namespace zev
