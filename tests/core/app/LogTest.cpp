#include "core/app/Log.h"

#include "core/app/Version.h"
#include "support/TestSupport.h"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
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

// A link at log.txt, symbolic or hard, is replaced by a fresh log: the file
// it named keeps its bytes, and nothing is made where a dangling one points.
TEST(Log, ALinkAtTheLogFileIsReplacedNotWrittenThrough)
{
    test::ScratchDir dir("log-link");
    test::writeFile("elsewhere.txt", "kept\n");
    const struct {
        const char* name;
        int (*make)(const char* target, const char* path);
        const char* target;
    } cases[] = {
        {"symbolic link", symlink, "elsewhere.txt"},
        {"dangling link", symlink, "missing.txt"  },
        {"hard link",     link,    "elsewhere.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlink("log.txt");
        ASSERT_EQ(c.make(c.target, "log.txt"), 0);
        testing::internal::CaptureStdout();
        {
            Log log(LOG_INFO);
            log.write(LOG_ERR, "in the log");
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("[ ERR  ]: in the log\n"), std::string::npos) << out;
        struct stat info;
        ASSERT_EQ(lstat("log.txt", &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_nlink, 1u);
        EXPECT_NE(test::readFile("log.txt").find("[ ERR  ]: in the log\n"), std::string::npos);
        EXPECT_EQ(test::readFile("elsewhere.txt"), "kept\n");
        EXPECT_NE(access("missing.txt", F_OK), 0);
    }
}

// A tool that runs beside the game writes to the console alone.
TEST(Log, ConsoleOnlyLeavesLogTxtAlone)
{
    test::ScratchDir dir("log-console");
    test::writeFile("log.txt", "a running game's log\n");
    testing::internal::CaptureStdout();
    {
        Log log(LOG_INFO, Log::Output::consoleOnly);
        log.write(LOG_ERR, "on the console");
        sf::err() << "from SFML" << std::endl;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[ ERR  ]: on the console\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[ WARN ]: SFML: from SFML\n"), std::string::npos) << out;
    EXPECT_EQ(test::readFile("log.txt"), "a running game's log\n");
}

namespace {

// One failed OpenAL call, as SFML reports it.
const std::vector<std::string> openAlBlock = {
    "An internal OpenAL call failed in SoundSource.cpp(181).",
    "Expression:",
    "   alSourcef(m_source, AL_GAIN, volume * 0.01f)",
    "Error description:",
    "   AL_INVALID_NAME",
    "   A bad name (ID) has been specified.",
};

// The first `count` lines of `block`, each ended as SFML ends it.
std::vector<std::string> sfmlLines(const std::vector<std::string>& block, size_t count)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
        lines.push_back(block[i % block.size()] + "\n");
    }
    return lines;
}

template <typename... Parts>
std::vector<std::string> joined(const std::vector<std::string>& first, const Parts&... rest)
{
    std::vector<std::string> all = first;
    for (const std::vector<std::string>& part : {rest...}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The log's lines for SFML's texts.
std::vector<std::string> warned(const std::vector<std::string>& block, size_t count)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
        lines.push_back("[ WARN ]: SFML: " + block[i % block.size()]);
    }
    return lines;
}

// Feeds SFML's error stream as SFML feeds it, mixed with the game's own
// lines ("=" before a text), and gives the log's lines after its start line.
std::vector<std::string> loggedFrom(const std::vector<std::string>& input)
{
    test::ScratchDir dir("log-sfml");
    {
        Log log(LOG_INFO);
        for (const std::string& piece : input) {
            if (piece[0] == '=') {
                log.write(LOG_WARN, "%s", piece.c_str() + 1);
            } else {
                sf::err() << piece << std::flush;
            }
        }
    }
    std::vector<std::string> lines = unstamped(test::readFile("log.txt"));
    EXPECT_EQ(lines.front(), std::string("[ INFO ]: ") + gameTitle + " started");
    lines.erase(lines.begin());
    return lines;
}

struct SfmlCase {
    const char* name;
    std::vector<std::string> input;
    std::vector<std::string> expected;
};

} // namespace

// A run of one SFML line is written once and then counted, its first time
// included; the game's lines are never merged and end a run.
TEST(Log, SfmlLinesComeInAtWarnWithRunsCounted)
{
    const std::string inARow = "[ WARN ]: SFML: the line above came ";
    const SfmlCase cases[] = {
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
    for (const SfmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loggedFrom(c.input), c.expected);
    }
}

// A block of up to eight SFML lines that comes again is written once and
// then counted, its first time included; what came of an unfinished repeat
// is written as it came, before the count.
TEST(Log, SfmlBlocksAreWrittenOnceWithRepeatsCounted)
{
    const auto sfml = [](const char* text) { return std::vector<std::string>{"[ WARN ]: SFML: " + std::string(text)}; };
    const std::vector<std::string> ab = {"A", "B"};
    const std::vector<std::string> abad = {"A", "B", "A", "D"};
    const std::vector<std::string> abac = {"A", "B", "A", "C"};
    std::vector<std::string> nine;
    for (char name = 'a'; name < 'j'; ++name) {
        nine.push_back(std::string(1, name));
    }
    const std::vector<std::string> ours = {"=ours"};
    const std::vector<std::string> oursLogged = {"[ WARN ]: ours"};
    const std::vector<std::string> other = {"Other\n"};
    // One row of the table: what SFML says, and what the log holds.
    const auto row = [](const char* name, const std::vector<std::string>& input,
                        const std::vector<std::string>& expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loggedFrom(input), expected);
    };
    row("the OpenAL block a hundred times", sfmlLines(openAlBlock, 6 * 100),
        joined(warned(openAlBlock, 6), sfml("the 6 lines above came 100 times in a row")));
    row("an unfinished repeat at shut-down", sfmlLines(openAlBlock, 6 * 3 + 2),
        joined(warned(openAlBlock, 8), sfml("the 6 lines above came 3 times in a row")));
    row("an unfinished repeat broken by another line", joined(sfmlLines(openAlBlock, 6 * 2 + 3), other),
        joined(warned(openAlBlock, 9), sfml("the 6 lines above came 2 times in a row"), sfml("Other")));
    row("the game's line ends a block, and the next starts afresh",
        joined(sfmlLines(openAlBlock, 6 * 2 + 2), ours, sfmlLines(openAlBlock, 7)),
        joined(warned(openAlBlock, 8), sfml("the 6 lines above came 2 times in a row"), oursLogged,
               warned(openAlBlock, 7)));
    row("a block begun again but never repeated is written as it came", sfmlLines(abad, 4), warned(abad, 4));
    row("two lines in turn", sfmlLines(ab, 7), joined(warned(ab, 3), sfml("the 2 lines above came 3 times in a row")));
    row("a block that begins like a shorter one", sfmlLines(abac, 12),
        joined(warned(abac, 4), sfml("the 4 lines above came 3 times in a row")));
    row("a block longer than eight lines is written out", sfmlLines(nine, 18), warned(nine, 18));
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
    // A count stands for the lines above it since the last count or game
    // line, the last one or the last k of them.
    std::map<std::string, int> seen;
    std::vector<std::string> sinceCount;
    const std::string prefix = "[ WARN ]: SFML: ";
    const std::regex count("\\[ WARN \\]: SFML: the (line|([0-9]) lines) above came ([0-9]+) times in a row");
    for (const std::string& line : unstamped(test::readFile("log.txt"))) {
        std::smatch match;
        if (std::regex_match(line, match, count)) {
            const size_t lines = match[2].matched ? std::stoul(match[2]) : 1;
            ASSERT_LE(lines, sinceCount.size()) << line;
            for (size_t i = sinceCount.size() - lines; i < sinceCount.size(); ++i) {
                seen[sinceCount[i]] += std::stoi(match[3]) - 1;
            }
            sinceCount.clear();
        } else if (line.rfind(prefix, 0) == 0) {
            sinceCount.push_back(line.substr(prefix.size()));
            ++seen[sinceCount.back()];
        } else {
            sinceCount.clear();
            ++seen[line];
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[texts[0] + " 1"], perThread);
    EXPECT_EQ(seen[texts[1] + " 1"], perThread);
    EXPECT_EQ(seen["[ INFO ]: game line"], 100);
}
