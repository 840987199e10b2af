#include "core/app/Log.h"

#include "core/app/Version.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

using namespace zev;

namespace {

// The lines of a log with their "[hh:mm:ss] " stamps checked and taken off;
// a line with a malformed stamp is kept whole, so it fails the comparison.
std::vector<std::string> unstamped(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        const std::string shape = "[00:00:00] ";
        bool stamped = line.size() >= shape.size();
        for (size_t i = 0; stamped && i < shape.size(); ++i) {
            stamped = shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
        }
        lines.push_back(stamped ? line.substr(shape.size()) : line);
    }
    return lines;
}

} // namespace

TEST(Log, LineFormatLevelFilterAndStartLine)
{
    test::ScratchDir dir("log-format");
    test::writeFile("log.txt", "from an earlier run\n");
    {
        Log log(LOG_INFO);
        log.write(LOG_DBG, "dropped %d", 1);
        log.write(LOG_WARN, "fixed up '%s'", "x");
        log.write(LOG_ERR, "failed");
    }
    const std::string text = test::readFile("log.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> expected = {
        std::string("[ INFO ]: ") + gameTitle + " started",
        "[ WARN ]: fixed up 'x'",
        "[ ERR  ]: failed",
    };
    EXPECT_EQ(unstamped(text), expected) << text;
}

TEST(Log, LongTextIsCutTo511Bytes)
{
    test::ScratchDir dir("log-long");
    {
        Log log(LOG_INFO);
        log.write(LOG_ERR, "%s", std::string(600, 'x').c_str());
    }
    const std::string text = test::readFile("log.txt");
    const size_t start = text.find("]: x");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(text.substr(start + 3), std::string(511, 'x') + "\n");
}

TEST(Log, GoesOnWithStandardOutputWhenTheFileCannotBeOpened)
{
    test::ScratchDir dir("log-nofile");
    test::writeFile("log.txt/blocker", "");
    testing::internal::CaptureStdout();
    {
        Log log(LOG_INFO);
        log.write(LOG_ERR, "still here");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[ ERR  ]: still here\n"), std::string::npos);
}
