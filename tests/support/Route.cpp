/*
 * Reads and writes a route as lines of "<count> <letters>" and keeps it expanded as one
 * HeldActions per frame. parse turns each run into count copies through append. text() merges
 * equal neighbouring frames back into runs and puts every comment at the top, so parsing its
 * output gives the same frames and comments, but not the same layout.
 */
#include "support/Route.h"

#include <fstream>
#include <sstream>

namespace zev::test {

namespace {

struct ActionLetter {
    char letter;
    HeldActions held;
};

// This order fixes the order of letters in letters(): Right with Jump is written "RJ", never "JR".
const ActionLetter actionLetters[] = {
    {'U', holdUp   },
    {'D', holdDown },
    {'L', holdLeft },
    {'R', holdRight},
    {'J', holdJump },
    {'M', holdMenu },
};

const char nothingHeld = '-';
const char commentMark = '#';

} // namespace

bool Route::readLetters(const std::string& text, HeldActions& held)
{
    held = holdNothing;
    // "-" means nothing held only when it stands alone; inside "-J" it is an unknown letter.
    if (text == std::string(1, nothingHeld)) {
        return true;
    }
    for (char c : text) {
        bool known = false;
        for (const ActionLetter& action : actionLetters) {
            if (action.letter == c) {
                // A repeated letter such as "JJ" sets the same bit and is accepted.
                held |= action.held;
                known = true;
            }
        }
        if (!known) {
            return false;
        }
    }
    return !text.empty();
}

std::string Route::letters(HeldActions held)
{
    std::string text;
    for (const ActionLetter& action : actionLetters) {
        if ((held & action.held) != 0) {
            text += action.letter;
        }
    }
    return text.empty() ? std::string(1, nothingHeld) : text;
}

bool Route::parse(const std::string& text)
{
    frames.clear();
    comments.clear();
    error.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines are skipped but still counted, so an error names the right line.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        if (line[first] == commentMark) {
            // Kept from the '#' onward, without its leading whitespace.
            comments.push_back(line.substr(first));
            continue;
        }
        std::istringstream fields(line);
        long count = 0;
        std::string held;
        std::string rest;
        HeldActions actions = holdNothing;
        // Needs exactly two fields and a count from 1 to 1000000: "12 RJ x" fails on the third
        // field, "0 -" on the count.
        if (!(fields >> count >> held) || (fields >> rest) || count <= 0 || count > 1000000 ||
            !readLetters(held, actions)) {
            error = "line " + std::to_string(number) + ": '" + line + "' is not '<frames> <actions>'";
            // Cleared so a failed parse leaves no partial route; the comments read so far stay.
            frames.clear();
            return false;
        }
        append(static_cast<int>(count), actions);
    }
    return true;
}

bool Route::load(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str());
}

std::string Route::text() const
{
    std::string out;
    for (const std::string& comment : comments) {
        out += comment + "\n";
    }
    size_t i = 0;
    while (i < frames.size()) {
        size_t end = i;
        // Frames J, J, - become "2 J" and "1 -".
        while (end < frames.size() && frames[end] == frames[i]) {
            ++end;
        }
        out += std::to_string(end - i) + " " + letters(frames[i]) + "\n";
        i = end;
    }
    return out;
}

bool Route::save(const std::string& path) const
{
    std::ofstream file(path);
    file << text();
    // The stream's state reports a failed open or write.
    return static_cast<bool>(file);
}

void Route::append(int count, HeldActions held)
{
    // A count of zero or less adds nothing.
    frames.insert(frames.end(), static_cast<size_t>(count > 0 ? count : 0), held);
}

void Route::append(const std::vector<HeldActions>& held)
{
    frames.insert(frames.end(), held.begin(), held.end());
}

} // namespace zev::test
