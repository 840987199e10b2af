#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace zev::test {

// What can stand at a file's name without being a file to read, and the
// reason the game gives for it.
struct SpecialFile {
    const char* what;
    const char* reason;
    // Makes it at a name where nothing stands.
    void (*make)(const std::string& path);
};

// A named pipe without a writer (opening it to read waits), a link to
// /dev/zero (its bytes never end) and a folder.
extern const SpecialFile specialFiles[3];

// Puts `kind` at `path` in place of whatever was there, making its folders.
void placeSpecialFile(const std::string& path, const SpecialFile& kind);

// Runs `run` and tells whether it came back within the bound: a guard against
// a hang, not a speed target. A read still blocked on a pipe under the
// working directory after the bound is let go (the pipe's writing end is
// opened and closed), so the test goes on to report it; should it still not
// come back, the test stops with a message rather than hang.
bool finishesWithin(std::chrono::seconds bound, const std::function<void()>& run);

} // namespace zev::test
