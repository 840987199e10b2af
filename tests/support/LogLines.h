#pragma once

#include "support/TestSupport.h"

#include <cstdio>
#include <string>

namespace zev::test {

// Lines of this run's log.txt, read back to check messages word for word.

// How often `needle` stands in the log.
inline int countInLog(const std::string& needle)
{
    const std::string log = readFile("log.txt");
    int count = 0;
    for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Lines that read exactly "[ LEVEL ]: text".
inline int countLogLines(const std::string& level, const std::string& text)
{
    char tag[16];
    std::snprintf(tag, sizeof(tag), "] [ %-4s ]: ", level.c_str());
    return countInLog(tag + text + "\n");
}

// The game's own lines at WARN or ERR; a clean run has none. SFML's lines
// (at WARN) are left out: they repeat the game's report of a file that does
// not load, and say what the machine lacks, such as a virtual display's
// vertical sync.
inline int countLogProblems()
{
    return countInLog("[ WARN ]") - countInLog("[ WARN ]: SFML: ") + countInLog("[ ERR  ]");
}

} // namespace zev::test
