// libFuzzer's entry points for one target, chosen on the command line with
// --target=<name> (libFuzzer leaves flags with two dashes alone);
// --list-targets prints the names.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzTarget.h"

namespace {

const zev::fuzz::FuzzTarget* target = nullptr;

void listTargets()
{
    for (size_t i = 0; i < zev::fuzz::fuzzTargetCount; ++i) {
        std::printf("%s\n", zev::fuzz::fuzzTargets[i]->name);
    }
}

void finishTarget()
{
    target->finish();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* const prefix = "--target=";
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strcmp(arg, "--list-targets") == 0) {
            listTargets();
            std::exit(0);
        }
        if (std::strncmp(arg, prefix, std::strlen(prefix)) == 0) {
            target = zev::fuzz::findFuzzTarget(arg + std::strlen(prefix));
        }
    }
    if (target == nullptr) {
        std::fprintf(stderr, "choose a target with --target=<name>, one of:\n");
        listTargets();
        std::exit(2);
    }
    target->prepare();
    std::atexit(finishTarget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return target->run(data, size);
}
