#pragma once

#include "support/TestSupport.h"

#include <cstdio>
#include <sstream>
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

// SFML's lines that count the repeats of what stands above them: of one line
// ("SFML: the line above came N times in a row") or of a block of k lines
// ("SFML: the k lines above came N times in a row").
inline int countSfmlRepeatCounts()
{
    const std::string start = "]: SFML: the ";
    const std::string ofALine = "line above came ";
    const std::string ofABlock = " lines above came ";
    std::istringstream lines(readFile("log.txt"));
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(start);
        if (at == std::string::npos) {
            continue;
        }
        const std::string rest = line.substr(at + start.size());
        const size_t digits = rest.find_first_not_of("0123456789");
        if (rest.rfind(ofALine, 0) == 0 || (digits > 0 && rest.compare(digits, ofABlock.size(), ofABlock) == 0)) {
            ++count;
        }
    }
    return count;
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
