#pragma once

#include <initializer_list>
#include <string>

namespace zev::fuzz {

// The working directory of one target while it runs: a new folder
// "fuzz-<name>-<pid>" below $ORBISCA_FUZZ_SCRATCH, or below the current
// directory when that is not set. Everything a target writes stays in it.
void enterScratch(const char* name);
// Back to the directory it was entered from; the folder is removed.
void leaveScratch();

// Removes every entry of the scratch folder but the named ones.
void clearScratch(std::initializer_list<const char*> keep);

} // namespace zev::fuzz
