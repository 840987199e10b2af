#include "core/util/JsonFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(JsonFile, WritesSortedIndentedAndLeavesNoTemporary)
{
    test::ScratchDir dir("jsonfile-write");
    json_t* value = json_pack("{s:i, s:{s:b}}", "b", 1, "a", "x", 1);
    ASSERT_TRUE(writeJsonFileSafely("out.json", value));
    json_decref(value);
    EXPECT_EQ(test::readFile("out.json"), "{\n    \"a\": {\n        \"x\": true\n    },\n    \"b\": 1\n}");
    EXPECT_EQ(test::readFile("out.json.tmp"), "");
}

TEST(JsonFile, FailedWriteKeepsTheOldFileWhole)
{
    test::ScratchDir dir("jsonfile-fail");
    test::writeFile("keep.json", "{\"old\": 1}");
    // A directory where the temporary file should go makes the write fail.
    test::writeFile("keep.json.tmp/blocker", "");
    json_t* value = json_pack("{s:i}", "new", 2);
    std::string reason;
    EXPECT_FALSE(writeJsonFileSafely("keep.json", value, &reason));
    EXPECT_EQ(reason, "Is a directory");
    json_decref(value);
    EXPECT_EQ(test::readFile("keep.json"), "{\"old\": 1}");
}
