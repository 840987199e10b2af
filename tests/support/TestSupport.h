#pragma once

#include <string>

namespace zev::test {

// A fresh, empty working directory for one test; the previous working
// directory comes back when it goes out of scope.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }

private:
    std::string dir;
    std::string previous;
};

// Writes `text` to `path` (relative to the working directory), creating parent folders.
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

// Copies a folder tree (a fixture) into the working directory.
void copyTree(const std::string& from, const std::string& to);

// The game's data, laid out in the working directory as the game finds it:
// the shipped schema in data/dm and, in data/base, `base`: a folder of json
// records and media under tests/fixtures (a relative name) or any folder (an
// absolute path), such as the shipped game data.
void copyGameData(const std::string& base);
inline const std::string shippedGameData = ORBISCA_SOURCE_DIR "/data/base";
// The flow's two-map campaign (Demo and Final) under tests/fixtures, laid over
// the shipped data where a test needs a small campaign of known maps.
inline const std::string demoCampaign = "campaign";

// True when an X display is there for tests that need OpenGL.
bool hasDisplay();

} // namespace zev::test

// Skips a test that needs a window, a texture or text metrics when there is no display.
#define ORBISCA_REQUIRE_DISPLAY()                                                                                      \
    do {                                                                                                               \
        if (!zev::test::hasDisplay()) {                                                                                \
            GTEST_SKIP() << "no X display: graphics test skipped";                                                     \
        }                                                                                                              \
    } while (0)
