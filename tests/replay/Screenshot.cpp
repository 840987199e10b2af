// Writes a picture of the running game for the README: a new game played by
// the committed routes up to a frame of one stay in a map, the window as it
// showed that frame. tools/make_screenshot.sh runs it; the same routes give
// the same picture on every run.
//
//   screenshot <routes folder> <step> <frame> <out.png> [--data FIXTURE]
#include "support/ReplayRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

using namespace zev;
using namespace zev::test;

namespace {

struct ShotOptions {
    std::string folder;
    std::string step;
    int frame = 0;
    std::string out;
    std::string data;
};

ShotOptions options;

class Screenshot : public ReplayRig {
protected:
    Screenshot()
    {
        if (!options.data.empty()) {
            overlays.push_back(options.data);
        }
    }
};

TEST_F(Screenshot, Write)
{
    std::vector<ReplayStep> steps;
    ASSERT_TRUE(loadSteps(options.folder, steps, options.step));
    ASSERT_TRUE(startNewGame("UI.Menu.Play.Normal"));
    for (const ReplayStep& step : steps) {
        ASSERT_TRUE(toNextWorld());
        if (step.name != options.step) {
            ASSERT_TRUE(playStep(step));
            continue;
        }
        ASSERT_LE(static_cast<size_t>(options.frame), step.route.frames.size());
        const std::vector<HeldActions> upTo(step.route.frames.begin(), step.route.frames.begin() + options.frame);
        stepper->run(upTo, [](int) { application->frame(); });
        ASSERT_TRUE(windowPixels().saveToFile(options.out)) << options.out;
        std::cout << "wrote " << options.out << ", " << where() << "\n";
        return;
    }
    FAIL() << options.step << " is not in " << options.folder << "/steps.txt";
}

std::string absolute(const char* path)
{
    char* full = realpath(path, nullptr);
    const std::string result = full != nullptr ? full : "";
    std::free(full);
    return result;
}

bool readOptions(int argc, char** argv)
{
    if (argc != 5 && argc != 7) {
        return false;
    }
    options.folder = absolute(argv[1]);
    options.step = argv[2];
    options.frame = std::atoi(argv[3]);
    // The game runs in a scratch directory: the picture's path must not depend on it.
    const std::string out = argv[4];
    options.out = out[0] == '/' ? out : absolute(".") + "/" + out;
    if (argc == 7) {
        if (std::string(argv[5]) != "--data") {
            return false;
        }
        options.data = argv[6];
    }
    return !options.folder.empty() && options.frame >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!readOptions(argc, argv)) {
        std::cerr << "usage: screenshot <routes folder> <step> <frame> <out.png> [--data FIXTURE]\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
