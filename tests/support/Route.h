#pragma once

#include "support/ScriptedInput.h"

#include <string>
#include <vector>

namespace zev::test {

// The controls a player held in each frame of one stay in a map, from the
// world's first frame to its fade-out. As text, one run of frames a line:
//   # a comment
//   61 -        sixty-one frames holding nothing
//   12 RJ       twelve frames holding Right and Jump
// with one letter per action: U D L R J M (Up, Down, Left, Right, Jump, Menu).
class Route {
public:
    // False, with the line and what is wrong in `error`, on a line it cannot read.
    bool parse(const std::string& text);
    bool load(const std::string& path);
    // The runs again, with the comment lines at the top.
    std::string text() const;
    bool save(const std::string& path) const;

    void append(int count, HeldActions held);
    void append(const std::vector<HeldActions>& held);

    static std::string letters(HeldActions held);
    // False on a letter that names no action.
    static bool readLetters(const std::string& text, HeldActions& held);

    std::vector<HeldActions> frames;
    std::vector<std::string> comments;
    std::string error;
};

} // namespace zev::test
