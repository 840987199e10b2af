/*
 * Checks Log through the log.txt it writes in a scratch directory: the line format, the level
 * filter, the cut of long text and the fallback to standard output. Each Log lives in its own
 * block, so the file is closed before it is read.
 */
#include "core/Log.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace zev;

TEST(Log, LineFormatLevelFilterAndStartLine)
{
    test::ScratchDir dir("log-format");
    // Text from an earlier run must be gone, since the regex has to match the whole file from the
    // start line on.
    test::writeFile("log.txt", "from an earlier run\n");
    {
        Log log(LOG_INFO);
        // Debug is below the INFO level the log was built with, so this line is dropped.
        log.write(LOG_DBG, "dropped %d", 1);
        log.write(LOG_WARN, "fixed up '%s'", "x");
        log.write(LOG_ERR, "failed");
    }
    const std::string text = test::readFile("log.txt");
    const std::regex expected(
        "\\[\\d\\d:\\d\\d:\\d\\d\\] \\[ INFO \\]: Orbisca 3 v1\\.0\\.1 started\n"
        "\\[\\d\\d:\\d\\d:\\d\\d\\] \\[ WARN \\]: fixed up 'x'\n"
        "\\[\\d\\d:\\d\\d:\\d\\d\\] \\[ ERR  \\]: failed\n");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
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
    // substr(start + 3) skips "]: ", leaving 511 of the 600 x's followed by the newline.
    EXPECT_EQ(text.substr(start + 3), std::string(511, 'x') + "\n");
}

TEST(Log, GoesOnWithStandardOutputWhenTheFileCannotBeOpened)
{
    test::ScratchDir dir("log-nofile");
    // A file inside a directory named log.txt means log.txt cannot be opened as a file.
    test::writeFile("log.txt/blocker", "");
    testing::internal::CaptureStdout();
    {
        Log log(LOG_INFO);
        log.write(LOG_ERR, "still here");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[ ERR  ]: still here\n"), std::string::npos);
}
