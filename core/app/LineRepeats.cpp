#include "core/app/LineRepeats.h"

#include <cstdio>

namespace zev {

LineRepeats::LineRepeats()
    : blockSize(0)
    , repeats(0)
{
}

void LineRepeats::take(const std::string& line, std::vector<std::string>& out)
{
    if (blockSize > 0) {
        if (continuesBlock(line) || (repeats == 0 && lengthenBlock(line))) {
            holdLine(line);
            return;
        }
        endBlock(out);
    }
    startBlock(line, out);
}

void LineRepeats::finish(std::vector<std::string>& out)
{
    endBlock(out);
    recent.clear();
}

bool LineRepeats::continuesBlock(const std::string& line) const
{
    return line == recent[recent.size() - blockSize + held.size()];
}

bool LineRepeats::lengthenBlock(const std::string& line)
{
    for (size_t size = blockSize + 1; size <= recent.size(); ++size) {
        const size_t start = recent.size() - size;
        bool fits = recent[start + held.size()] == line;
        for (size_t i = 0; fits && i < held.size(); ++i) {
            fits = recent[start + i] == held[i];
        }
        if (fits) {
            blockSize = size;
            return true;
        }
    }
    return false;
}

void LineRepeats::holdLine(const std::string& line)
{
    held.push_back(line);
    if (held.size() < blockSize) {
        return;
    }
    ++repeats;
    for (const std::string& repeated : held) {
        remember(repeated);
    }
    held.clear();
}

// The shortest block that the line would begin again, if any.
void LineRepeats::startBlock(const std::string& line, std::vector<std::string>& out)
{
    for (size_t size = 1; size <= recent.size(); ++size) {
        if (recent[recent.size() - size] == line) {
            blockSize = size;
            holdLine(line);
            return;
        }
    }
    out.push_back(line);
    remember(line);
}

// An unfinished repeat goes out as it came, before the count: the lines
// just above the count are then still the block, read from another line on.
void LineRepeats::endBlock(std::vector<std::string>& out)
{
    for (const std::string& line : held) {
        out.push_back(line);
        remember(line);
    }
    if (repeats > 0) {
        char count[96];
        if (blockSize == 1) {
            std::snprintf(count, sizeof(count), "the line above came %d times in a row", repeats + 1);
        } else {
            std::snprintf(count, sizeof(count), "the %zu lines above came %d times in a row", blockSize, repeats + 1);
        }
        out.push_back(count);
        // Lines above a count are not taken up again by the next block.
        recent.clear();
    }
    held.clear();
    blockSize = 0;
    repeats = 0;
}

void LineRepeats::remember(const std::string& line)
{
    if (recent.size() == longestBlock) {
        recent.erase(recent.begin());
    }
    recent.push_back(line);
}

} // namespace zev
