#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zev {

// Collapses a stream of lines that repeats itself: a library in trouble may
// say the same few lines thousands of times a second. When the next lines
// repeat the last few (a block of up to `longestBlock` lines), they are held
// back and each whole repeat is counted; when the repeats stop, what was held
// of an unfinished one is given as it came, then one line says how often the
// block came. The count includes the block's first, written, time.
class LineRepeats {
public:
    static constexpr size_t longestBlock = 8;

    LineRepeats();

    // Appends to `out` the lines to write for `line`: none while it is held.
    void take(const std::string& line, std::vector<std::string>& out);
    // Appends what is held and the count, if any; the next line starts afresh.
    void finish(std::vector<std::string>& out);

private:
    bool continuesBlock(const std::string& line) const;
    // While the block has not yet come twice, a longer block may still fit
    // what is held; it takes the block's place.
    bool lengthenBlock(const std::string& line);
    void holdLine(const std::string& line);
    void startBlock(const std::string& line, std::vector<std::string>& out);
    void endBlock(std::vector<std::string>& out);
    void remember(const std::string& line);

    // The last lines given or counted, oldest first; the lines held are not
    // among them yet.
    std::vector<std::string> recent;
    // How many of the last recent lines the run repeats; 0 when no run.
    size_t blockSize;
    std::vector<std::string> held;
    // Whole repeats since the block was written.
    int repeats;
};

} // namespace zev
