/*
 * Checks the route text format, where each line is a frame count followed by held-action letters,
 * or "-" for none. Parsing expands every line into one entry per frame, and text() writes the
 * frames back with equal neighbouring runs merged.
 */
#include "support/Route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zev::test;

namespace {

TEST(RouteTest, RunsOfHeldActionsReadAndWriteBack)
{
    Route route;
    // Comment lines are kept, while blank lines, leading spaces and a CRLF ending are tolerated.
    // "2 RJ" and "1 JR" hold the same actions, so they merge into "3 RJ".
    ASSERT_TRUE(route.parse("# to the door\n\n3 -\n  2 RJ\n1 JR\n1 UDLRJM\r\n")) << route.error;
    EXPECT_EQ(route.frames,
              (std::vector<HeldActions>{holdNothing, holdNothing, holdNothing, holdRight | holdJump,
                                        holdRight | holdJump, holdRight | holdJump,
                                        holdUp | holdDown | holdLeft | holdRight | holdJump | holdMenu}));
    EXPECT_EQ(route.text(), "# to the door\n3 -\n3 RJ\n1 UDLRJM\n") << "runs merge, letters keep one order";

    Route again;
    ASSERT_TRUE(again.parse(route.text()));
    EXPECT_EQ(again.frames, route.frames);
}

TEST(RouteTest, ABadLineIsReportedAndReadsAsNoRoute)
{
    const char* const bad[] = {"R 3", "3", "3 X", "0 R", "-2 R", "3 R J", "3 R-", "99999999999 R"};
    for (const char* line : bad) {
        Route route;
        EXPECT_FALSE(route.parse(std::string("1 -\n") + line + "\n")) << line;
        EXPECT_TRUE(route.frames.empty()) << line;
        EXPECT_NE(route.error.find("line 2"), std::string::npos) << route.error;
    }
}

} // namespace
