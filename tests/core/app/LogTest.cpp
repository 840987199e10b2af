#include "core/app/Log.h"

#include "core/app/Version.h"
#include "support/TestSupport.h"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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

TEST(Log, LinkAtTheLogFileIsNotFollowed)
{
    test::ScratchDir dir("log-link");
    test::writeFile("elsewhere.txt", "kept\n");
    const struct {
        const char* target;
    } cases[] = {{"elsewhere.txt"}, {"missing.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        unlink("log.txt");
        ASSERT_EQ(symlink(c.target, "log.txt"), 0);
        testing::internal::CaptureStdout();
        {
            Log log(LOG_INFO);
            log.write(LOG_ERR, "on the console");
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("[ ERR  ]: on the console\n"), std::string::npos) << out;
    }
    EXPECT_EQ(test::readFile("elsewhere.txt"), "kept\n");
    EXPECT_NE(access("missing.txt", F_OK), 0) << "nothing is made through a dangling link";
}

// SFML's error stream, fed as SFML feeds it, mixed with the game's own lines
// ("=" before a text): a run of one SFML line is written once and then
// counted; the game's lines are never merged and end a run.
TEST(Log, SfmlLinesComeInAtWarnWithRunsCounted)
{
    struct Case {
        const char* name;
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    const std::string inARow = "[ WARN ]: SFML: the line above came ";
    const Case cases[] = {
        {"a run then another line",
         {"Failed\n", "Failed\n", "Failed\n", "Other\n"},
         {"[ WARN ]: SFML: Failed", inARow + "3 times in a row", "[ WARN ]: SFML: Other"}},
        {"the game's line ends a run",
         {"Failed\n", "Failed\n", "=ours", "=ours", "Failed\n"},
         {"[ WARN ]: SFML: Failed", inARow + "2 times in a row", "[ WARN ]: ours", "[ WARN ]: ours",
          "[ WARN ]: SFML: Failed"}                                                      },
        {"counted at shut-down",
         {"Failed\n", "Failed\n", "Failed\n"},
         {"[ WARN ]: SFML: Failed", inARow + "3 times in a row"}                         },
        {"pieces make one line, blank lines are dropped",
         {"Failed to open \"", "a.png", "\"\n\n", "Failed to open \"a.png\"\n"},
         {"[ WARN ]: SFML: Failed to open \"a.png\"", inARow + "2 times in a row"}       },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir("log-sfml");
        {
            Log log(LOG_INFO);
            for (const std::string& piece : c.input) {
                if (piece[0] == '=') {
                    log.write(LOG_WARN, "%s", piece.c_str() + 1);
                } else {
                    sf::err() << piece << std::flush;
                }
            }
        }
        std::vector<std::string> expected = {std::string("[ INFO ]: ") + gameTitle + " started"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(unstamped(test::readFile("log.txt")), expected);
    }
}

// SFML writes from its audio threads while the game writes from its own:
// every line arrives whole, and every one is written or counted.
TEST(Log, SfmlLinesFromSeveralThreadsArriveWholeAndCounted)
{
    test::ScratchDir dir("log-threads");
    const int perThread = 2000;
    const std::vector<std::string> texts = {"first thread's error", "second thread's error"};
    {
        Log log(LOG_INFO);
        std::vector<std::thread> threads;
        for (const std::string& text : texts) {
            threads.emplace_back([&text] {
                for (int i = 0; i < perThread; ++i) {
                    sf::err() << text << " " << 1 << std::endl;
                }
            });
        }
        for (int i = 0; i < 100; ++i) {
            log.write(LOG_INFO, "game line");
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    std::map<std::string, int> seen;
    std::string last;
    const std::string prefix = "[ WARN ]: SFML: ";
    const std::string inARow = prefix + "the line above came ";
    for (const std::string& line : unstamped(test::readFile("log.txt"))) {
        if (line.rfind(inARow, 0) == 0) {
            seen[last] += std::stoi(line.substr(inARow.size())) - 1;
        } else if (line.rfind(prefix, 0) == 0) {
            last = line.substr(prefix.size());
            ++seen[last];
        } else {
            ++seen[line];
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[texts[0] + " 1"], perThread);
    EXPECT_EQ(seen[texts[1] + " 1"], perThread);
    EXPECT_EQ(seen["[ INFO ]: game line"], 100);
}
