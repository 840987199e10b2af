/*
 * Keeps, as file-level state, the one scratch directory a fuzz target works in. enterScratch
 * records the current directory and moves into a fresh folder for this process. clearScratch
 * empties it between inputs, keeping the named entries. leaveScratch moves back and deletes the
 * folder. clearScratch must follow enterScratch, and it stops with a failure anywhere but inside
 * that folder.
 */
#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace zev::fuzz {

namespace {

// Empty means no scratch is entered; leaveScratch and clearScratch both check this.
std::string scratchDir;
std::string previousDir;

} // namespace

void enterScratch(const char* name)
{
    const char* root = std::getenv("ORBISCA_FUZZ_SCRATCH");
    previousDir = fs::current_path().string();
    // An unset or empty variable falls back to the directory the process was in.
    const fs::path base = root != nullptr && root[0] != '\0' ? fs::path(root) : fs::path(previousDir);
    // Name "datatree" in process 1234 gives the folder "fuzz-datatree-1234".
    scratchDir = (base / ("fuzz-" + std::string(name) + "-" + std::to_string(getpid()))).string();
    std::error_code error;
    // Removing first means a leftover folder with the same name starts empty. The error code is
    // reused, so the check below sees only the result of changing directory.
    fs::remove_all(scratchDir, error);
    fs::create_directories(scratchDir, error);
    fs::current_path(scratchDir, error);
    if (error) {
        fuzzFailure(("cannot enter the scratch directory " + scratchDir).c_str());
    }
}

void leaveScratch()
{
    // Makes a second call, or a call without entering, do nothing.
    if (scratchDir.empty()) {
        return;
    }
    std::error_code error;
    fs::current_path(previousDir, error);
    fs::remove_all(scratchDir, error);
    scratchDir.clear();
}

void clearScratch(std::initializer_list<const char*> keep)
{
    std::error_code error;
    // Never anywhere else.
    if (scratchDir.empty() || fs::current_path(error) != fs::path(scratchDir)) {
        fuzzFailure("clearing outside the scratch directory");
    }
    // Entries are gathered first and removed afterwards, so the directory does not change while it
    // is being iterated.
    std::vector<fs::path> doomed;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) {
            doomed.push_back(entry.path());
        }
    }
    for (const fs::path& path : doomed) {
        fs::remove_all(path, error);
    }
}

} // namespace zev::fuzz
