/*
 * Holds the table of fuzz targets, finds one by name, and reports a finding by printing it and
 * aborting.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzTarget.h"

namespace zev::fuzz {

const FuzzTarget* const fuzzTargets[] = {
    &dataTreeTarget,
    &startupFilesTarget,
    &mapTarget,
};
const size_t fuzzTargetCount = sizeof(fuzzTargets) / sizeof(fuzzTargets[0]);

const FuzzTarget* findFuzzTarget(const char* name)
{
    for (const FuzzTarget* target : fuzzTargets) {
        // A null name matches no target, so the loop falls through and returns null.
        if (name != nullptr && std::strcmp(target->name, name) == 0) {
            return target;
        }
    }
    return nullptr;
}

void fuzzFailure(const char* what)
{
    std::fprintf(stderr, "fuzz failure: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace zev::fuzz
