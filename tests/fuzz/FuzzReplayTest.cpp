// Every target's corpus, findings included, run as plain cases through the
// same entry points as libFuzzer uses, so the normal build checks them.
#include "support/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;
using namespace zev::fuzz;

namespace {

std::vector<fs::path> corpusOf(const FuzzTarget& target)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(ORBISCA_TEST_DIR "/fuzz/corpus/" + std::string(target.name), error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The game logs every line to standard output too; thousands of them would
// bury the test's own report.
class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        close(sink);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved;
};

class FuzzReplay : public ::testing::TestWithParam<const FuzzTarget*> {};

TEST_P(FuzzReplay, CorpusRunsClean)
{
    const FuzzTarget& target = *GetParam();
    if (target.needsDisplay) {
        ORBISCA_REQUIRE_DISPLAY();
    }
    const std::vector<fs::path> files = corpusOf(target);
    ASSERT_FALSE(files.empty()) << "no corpus for " << target.name;
    std::vector<std::string> skipped;
    {
        QuietOutput quiet;
        target.prepare();
        for (const fs::path& file : files) {
            const std::string bytes = bytesOf(file);
            // A crash or a broken promise aborts here, naming the case on standard error.
            std::fprintf(stderr, "%s\n", file.filename().c_str());
            if (target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) != 0) {
                skipped.push_back(file.filename().string());
            }
        }
        target.finish();
    }
    // A case the target skips tests nothing: a seed grown past what a target takes, say.
    for (const std::string& name : skipped) {
        ADD_FAILURE() << name << " is skipped by " << target.name;
    }
    std::printf("%s: %zu cases\n", target.name, files.size());
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzzTargets, fuzzTargets + fuzzTargetCount),
                         [](const ::testing::TestParamInfo<const FuzzTarget*>& info) {
                             return std::string(info.param->name);
                         });

} // namespace
