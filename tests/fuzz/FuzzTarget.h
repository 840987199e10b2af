#pragma once

#include <cstddef>
#include <cstdint>

namespace zev::fuzz {

// One kind of file the game reads, fed to the game's own loading code. A
// target prepares its scratch working directory once, runs every input there
// and removes it at the end. `run` returns 0, or -1 for an input it skips
// (one that could reach outside the scratch directory), which libFuzzer then
// keeps out of its corpus. A target that draws (textures, a map) needs an X
// display: scripts/fuzz gives it one, the replay skips it without.
struct FuzzTarget {
    const char* name;
    void (*prepare)();
    int (*run)(const uint8_t* data, size_t size);
    void (*finish)();
    bool needsDisplay;
};

// The targets; each has its seed corpus in tests/fuzz/corpus/<name>.
extern const FuzzTarget dataTreeTarget;
extern const FuzzTarget startupFilesTarget;
extern const FuzzTarget mapTarget;

extern const FuzzTarget* const fuzzTargets[];
extern const size_t fuzzTargetCount;

// Null for a name that is not a target.
const FuzzTarget* findFuzzTarget(const char* name);

// An input that breaks what the game promises: says why and aborts, so both
// libFuzzer and the replay test report it as a finding.
[[noreturn]] void fuzzFailure(const char* what);

} // namespace zev::fuzz
