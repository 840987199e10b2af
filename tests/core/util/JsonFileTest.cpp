/*
 * Checks the JSON file helpers. Writing must give sorted keys indented by four spaces, leave
 * nothing at the "<name>.tmp" path after success, and leave the old file whole when that path
 * cannot be used. Reading must match json_load_file in result and error text. Special files must
 * be refused within a time limit.
 */
#include "core/util/JsonFile.h"

#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace zev;

TEST(JsonFile, WritesSortedIndentedAndLeavesNoTemporary)
{
    test::ScratchDir dir("jsonfile-write");
    // Keys go in as "b" then "a", so the expected text below shows the writer sorting them; that
    // text ends without a final newline.
    json_t* value = json_pack("{s:i, s:{s:b}}", "b", 1, "a", "x", 1);
    ASSERT_TRUE(writeJsonFileSafely("out.json", value));
    json_decref(value);
    EXPECT_EQ(test::readFile("out.json"), "{\n    \"a\": {\n        \"x\": true\n    },\n    \"b\": 1\n}");
    // After a successful write, nothing readable is expected at the temporary path.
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
    // The reason comes back through the third argument as the system's text for the directory in
    // the way.
    EXPECT_EQ(reason, "Is a directory");
    json_decref(value);
    EXPECT_EQ(test::readFile("keep.json"), "{\"old\": 1}");
}

// The reader gives what the parser gives for a file, in its words, and
// refuses what is no file before reading a byte.
TEST(JsonFile, ReadsAsTheParserDoesAndRefusesWhatIsNoFile)
{
    test::ScratchDir dir("jsonfile-read");
    // The repeated key "a" is kept so the comparison also covers how the parser treats duplicate
    // keys.
    test::writeFile("good.json", "{\"a\": [1, 2.5, \"x\"], \"a\": {}}");
    test::writeFile("cut.json", "{\"a\": ");
    test::writeFile("empty.json", "");
    test::writeFile("trailing.json", "[] x");
    for (const char* path : {"good.json", "cut.json", "empty.json", "trailing.json", "missing.json"}) {
        json_error_t expected;
        json_error_t error;
        json_t* parsed = json_load_file(path, 0, &expected);
        json_t* read = readJsonFile(path, &error);
        // Success must give an equal tree. Failure counts as matching only when both sides are
        // null, and then the error texts must also be identical.
        EXPECT_TRUE(parsed == nullptr ? read == nullptr : json_equal(parsed, read)) << path;
        if (parsed == nullptr) {
            EXPECT_STREQ(error.text, expected.text) << path;
        }
        json_decref(parsed);
        json_decref(read);
    }
    for (const test::SpecialFile& kind : test::specialFiles) {
        test::placeSpecialFile("odd.json", kind);
        json_error_t error;
        // Each special file must be refused within five seconds, so a read that blocks fails the
        // test instead of hanging it.
        EXPECT_TRUE(test::finishesWithin(std::chrono::seconds(5), [&error] {
            EXPECT_EQ(readJsonFile("odd.json", &error), nullptr);
        })) << kind.what;
        EXPECT_STREQ(error.text, kind.reason) << kind.what;
    }
}
