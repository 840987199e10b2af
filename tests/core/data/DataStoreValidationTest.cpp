/*
 * Tests DataStore's schema checks: validateContainer and validateValue each judge one JSON value
 * against a datamodel node whose "@attr" gives its type, bounds, container kind or link target.
 * Most tests are tables of Case rows that runCases parses and checks in turn: the return value,
 * the exact number of new problem lines, each expected message, and the value after checking,
 * since failing items or members are removed in place. The last test loads a fixture and then
 * checks filename values, which are rewritten to the path where the file was found.
 */
#include "support/DatamodelFixture.h"

#include <vector>

using namespace zev;

namespace {

// One expected log line, matched by its level and full text.
struct Message {
    const char* level;
    std::string text;
};

// One table row: the datamodel node and the value, both as JSON text, with the expected outcome.
struct Case {
    const char* node;
    const char* value;
    // Expected return of validateContainer; a container can pass while losing some of its items.
    bool passes;
    // Must list every problem line the check adds, because runCases also compares their count.
    std::vector<Message> messages;
    const char* after; // the value once checked, when it passes and changes
};

// 127 characters still fit a plain string and 128 are too long.
const std::string letters127(127, 'a');
const std::string letters128(128, 'a');
// 127 two-byte UTF-8 characters, 254 bytes, still pass as a plain string, so the length limit
// counts characters and not bytes.
std::string accented127()
{
    std::string text;
    for (int i = 0; i < 127; ++i) {
        text += "\xC3\xA9";
    }
    return text;
}

const char* const integer1to10 = R"({"@attr": {"type": "integer", "min": 1, "max": 10}})";
const char* const real1to10 = R"({"@attr": {"type": "real", "min": 1, "max": 10}})";
const char* const plainString = R"({"@attr": {"type": "string"}})";
const char* const flagName = R"({"@attr": {"type": "string", "name": true}})";
const char* const color = R"({"@attr": {"type": "color"}})";
const char* const link = R"({"@attr": {"type": "link", "data": "Data.Sprites"}})";
const char* const difficulty = R"({"@attr": {"type": "enum", "enum": ["easy", 3, "hard"]}})";

class DataStoreValidationTest : public test::DatamodelFixture {
protected:
    void runCases(const std::vector<Case>& cases);
};

// Parses both texts, validates under the name "Key" with data/base as the directory, and compares
// the problem-line delta to the number of messages. `after` is checked only when set, and both
// parsed trees are freed in each row.
void DataStoreValidationTest::runCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        json_t* node = parse(c.node);
        json_t* value = parse(c.value);
        const int before = problemLines();
        // The value is checked in place, so a later dump shows any items the check removed.
        EXPECT_EQ(DataStore::validateContainer(value, node, "Key", "data/base"), c.passes) << c.node << " " << c.value;
        EXPECT_EQ(problemLines() - before, static_cast<int>(c.messages.size())) << c.node << " " << c.value << "\n"
                                                                                << logText();
        for (const Message& message : c.messages) {
            EXPECT_TRUE(logged(message.level, message.text)) << c.value << ": " << message.text;
        }
        if (c.after != nullptr) {
            EXPECT_EQ(dump(value), c.after) << c.node << " " << c.value;
        }
        json_decref(value);
        json_decref(node);
    }
}

TEST_F(DataStoreValidationTest, NumbersAndBounds)
{
    // A missing "min" or "max" is logged and read as 0: with only "min": 0, the value 1 exceeds
    // the implied maximum 0; with only "max": 9, the value -1 falls below the implied minimum 0.
    runCases({
        {integer1to10,                                           "1",      true,  {},                                                                     nullptr},
        {integer1to10,                                           "10",     true,  {},                                                                     nullptr},
        {integer1to10,                                           "0",      false, {{"WARN", "Value 'Key' is less than minimum (0 < 1)"}},                 nullptr},
        {integer1to10,                                           "11",     false, {{"WARN", "Value 'Key' is more than maximum (11 > 10)"}},               nullptr},
        {integer1to10,                                           "5.0",    false, {{"WARN", "Value 'Key' must be an integer"}},                           nullptr},
        {integer1to10,                                           R"("5")", false, {{"WARN", "Value 'Key' must be an integer"}},                           nullptr},
        {R"({"@attr": {"type": "integer", "min": 0}})",
         "1",                                                              false,
         {{"ERR", "Cannot find 'max' value in @attr"}, {"WARN", "Value 'Key' is more than maximum (1 > 0)"}},
         nullptr                                                                                                                                                 },
        {R"({"@attr": {"type": "integer", "max": 9}})",
         "-1",                                                             false,
         {{"ERR", "Cannot find 'min' value in @attr"}, {"WARN", "Value 'Key' is less than minimum (-1 < 0)"}},
         nullptr                                                                                                                                                 },
        {real1to10,                                              "10.0",   true,  {},                                                                     nullptr},
        {real1to10,                                              "10",     true,  {},                                                                     nullptr},
        {real1to10,                                              "0.5",    false, {{"WARN", "Value 'Key' is less than minimum (0.500000 < 1.000000)"}},   nullptr},
        {real1to10,                                              "10.5",   false, {{"WARN", "Value 'Key' is more than maximum (10.500000 > 10.000000)"}}, nullptr},
        {real1to10,                                              "true",   false, {{"WARN", "Value 'Key' must be a real number"}},                        nullptr},
 // Bounds are narrowed to single precision: 0.1f is slightly above 0.1.
        {R"({"@attr": {"type": "real", "min": 0, "max": 0.1}})", "0.1",    true,  {},                                                                     nullptr},
        {R"({"@attr": {"type": "real", "min": 0.1, "max": 1}})",
         "0.1",                                                            false,
         {{"WARN", "Value 'Key' is less than minimum (0.100000 < 0.100000)"}},
         nullptr                                                                                                                                                 },
        {R"({"@attr": {"type": "boolean"}})",                    "false",  true,  {},                                                                     nullptr},
        {R"({"@attr": {"type": "boolean"}})",                    "1",      false, {{"WARN", "Value 'Key' must be boolean"}},                              nullptr},
    });
}

// "maxlen": 3 rejects the three-letter "abc", so the length bound is exclusive, as with 127
// fitting and 128 failing by default.
TEST_F(DataStoreValidationTest, TextsColorsLinksAndEnums)
{
    const std::string accented = "\"" + accented127() + "\"";
    const std::string fits = "\"" + letters127 + "\"";
    const std::string tooLong = "\"" + letters128 + "\"";
    // A name-flagged string allows letters and digits but not '_' or '.', while an empty string
    // passes. The enum matches only strings, so "3" fails, and the number 3 gets the link message
    // these rows expect.
    runCases({
        {plainString,                                     fits.c_str(),     true,  {},                                                        nullptr},
        {plainString,                                     accented.c_str(), true,  {},                                                        nullptr},
        {plainString,                                     tooLong.c_str(),  false, {{"WARN", "Value 'Key' is too long"}},                     nullptr},
        {R"({"@attr": {"type": "string", "maxlen": 3}})",
         R"("abc")",                                                        false,
         {{"WARN", "Value 'Key' is too long"}},
         nullptr                                                                                                                                     },
        {plainString,                                     "5",              false, {{"WARN", "Value 'Key' must be a string"}},                nullptr},
        {plainString,                                     R"("Has_Key")",   true,  {},                                                        nullptr},
        {flagName,                                        R"("HasKey2")",   true,  {},                                                        nullptr},
        {flagName,                                        R"("")",          true,  {},                                                        nullptr},
        {flagName,                                        R"("Has_Key")",   false, {{"ERR", "Value 'Key' has wrong symbols: 'Has_Key'"}},     nullptr},
        {flagName,                                        R"("Door.Open")", false, {{"ERR", "Value 'Key' has wrong symbols: 'Door.Open'"}},   nullptr},
        {flagName,                                        tooLong.c_str(),  false, {{"WARN", "Value 'Key' is too long"}},                     nullptr},
        {color,                                           R"("#a0B0c0")",   true,  {},                                                        nullptr},
        {color,                                           R"("#A0B0C0FF")", true,  {},                                                        nullptr},
        {color,                                           R"("#a0b0c")",    false, {{"WARN", "Value 'Key' has wrong format (#a0b0c)"}},       nullptr},
        {color,                                           R"("a0b0c0")",    false, {{"WARN", "Value 'Key' has wrong format (a0b0c0)"}},       nullptr},
        {color,                                           "7",              false, {{"WARN", "Value 'Key' must be a color"}},                 nullptr},
        {link,                                            R"("Walk2")",     true,  {},                                                        nullptr},
        {link,                                            R"("Walk Run")",  false, {{"ERR", "Value 'Key' has wrong symbols: 'Walk Run'"}},    nullptr},
        {link,                                            tooLong.c_str(),  false, {{"WARN", "Value 'Key' is too long"}},                     nullptr},
        {link,                                            "3",              false, {{"WARN", "Value 'Key' must be a link"}},                  nullptr},
        {difficulty,                                      R"("hard")",      true,  {},                                                        nullptr},
        {difficulty,                                      R"("hardest")",   false, {{"ERR", "Value 'Key' is not in the enum list: hardest"}}, nullptr},
        {difficulty,                                      R"("3")",         false, {{"ERR", "Value 'Key' is not in the enum list: 3"}},       nullptr},
        {difficulty,                                      "3",              false, {{"WARN", "Value 'Key' must be a link"}},                  nullptr},
        {R"({"@attr": {"type": "vector"}})",              "1",              false, {{"ERR", "Unknown type: 'vector'"}},                       nullptr},
    });
}

TEST_F(DataStoreValidationTest, ContainersDropOnlyTheirBadItems)
{
    const std::string longName = R"({")" + letters128 + R"(": 1, "Good": 2})";
    // Bad array items go one by one: "x" at index 1 is removed, so "y", first at index 3, is
    // reported as item [2].
    runCases({
        {R"({"@attr": {"type": "integer", "container": "array", "min": 0, "max": 9}})",
         R"([1, "x", 2, "y"])",                                                                  true,
         {{"WARN", "Value 'Key' must be an integer"},
          {"WARN", "Item [1] of array 'Key' has wrong type"},
          {"WARN", "Value 'Key' must be an integer"},
          {"WARN", "Item [2] of array 'Key' has wrong type"}},
         "[1,2]"                                                                                                                                                 },
        {R"({"@attr": {"type": "integer", "container": "array"}})",
         R"({"a": 1})",                                                                          false,
         {{"WARN", "Value 'Key' must be an array"}},
         nullptr                                                                                                                                                 },
        {R"({"@attr": {"type": "boolean", "container": "array"}})",                     R"([])", true,  {},                                                  "[]"},
        {R"({"@attr": {"type": "boolean", "container": "multi"}})",
         R"({"Good": true, "Bad Name": true, "Under_score": true, "": true, "Wrong": 1})",       true,
         {{"ERR", "Name has wrong symbols: 'Bad Name'"},
          {"ERR", "Name has wrong symbols: 'Under_score'"},
          {"ERR", "Name has wrong symbols: ''"},
          {"WARN", "Value 'Wrong' must be boolean"}},
         R"({"Good":true})"                                                                                                                                      },
        {R"({"@attr": {"type": "integer", "container": "multi", "min": 0, "max": 9}})",
         longName.c_str(),
         true,                                                                                          {{"ERR", "Name is too long: '" + letters128 + "'"}},
         R"({"Good":2})"                                                                                                                                         },
        {R"({"@attr": {"type": "boolean", "container": "multi"}})",
         "[true]",                                                                               false,
         {{"ERR", "Value 'Key' should be object"}},
         nullptr                                                                                                                                                 },
        {R"({"@attr": {"type": "boolean", "container": "bag"}})",
         "true",                                                                                 false,
         {{"ERR", "Unknown container: 'bag'"}},
         nullptr                                                                                                                                                 },
    });
}

TEST_F(DataStoreValidationTest, ObjectsLoseUnknownMembers)
{
    const char* hero = R"({"@attr": {"type": "object"}, "Speed": {"@attr": {"type": "integer", "min": 0, "max": 9}}})";
    // The unknown "Fly" and the value's own "@attr" member are both dropped, with the four lines
    // listed. A member that fails its bound is removed while the object still passes, so "Speed":
    // 30 leaves "{}".
    runCases({
        {hero,
         R"({"Speed": 3, "Fly": true, "@attr": {"type": "object"}})", true,
         {{"WARN", "Object 'Fly' is not found in the datamodel"},
          {"ERR", "Cannot find @attr object"},
          {"ERR", "Cannot find @attr object"},
          {"ERR", "Cannot find 'type' in @attr object"}},
         R"({"Speed":3})"                                                                                                                      },
        {hero, R"({"Speed": 30})",                                    true,  {{"WARN", "Value 'Speed' is more than maximum (30 > 9)"}}, "{}"   },
        {hero, "[1]",                                                 false, {{"ERR", "Value 'Key' should be object"}},                 nullptr},
    });
}

TEST_F(DataStoreValidationTest, FilenamesAreRewrittenToThePathFound)
{
    // Loading the fixture runs the filename checks, so the stored data already holds rewritten
    // paths.
    loadFixture("filenames");
    const json_t* data = store->data;
    EXPECT_EQ(dump(json_object_get(data, "Picture")), R"("data/base/gfx/a.png")");
    EXPECT_EQ(dump(json_object_get(data, "Folder")), R"("data/base/gfx")") << "a directory counts as found";
    EXPECT_EQ(dump(json_object_get(data, "Pictures")), R"(["data/base/gfx/a.png","data/base/gfx/b.png"])");
    EXPECT_EQ(dump(json_object_get(data, "Things")),
              R"([{"Image":"data/base/gfx/a.png"},{"Image":"data/base/gfx/b.png"}])")
        << "items that passed are not checked again";
    // None.png is searched for in the given directory and then in data/base; when both miss, the
    // value goes back to its default, and each of the two failing values logs both lines once.
    EXPECT_EQ(dump(json_object_get(data, "Missing")), R"("data/base/gfx/a.png")") << "back to its default";
    EXPECT_EQ(countLines("WARN", "File 'data/base/gfx/none.png' is not found: using data/base dir instead"), 2);
    EXPECT_EQ(countLines("WARN", "File 'data/base/gfx/none.png' is also not found"), 2);
    EXPECT_TRUE(logged("WARN", "Item [1] of array 'Pictures' has wrong type"));
    EXPECT_TRUE(logged("ERR", "Value 'Things' should be object"));
    EXPECT_TRUE(logged("WARN", "Item [1] of array 'Things' has wrong type"));

    // Another directory first, then data/base.
    const json_t* node = json_object_get(store->model, "Picture");
    json_t* value = json_string("gfx/b.png");
    // With "mods" as the directory the file is looked for there first; found under data/base, the
    // string is rewritten to that path and the check passes.
    EXPECT_TRUE(DataStore::validateValue(value, node, "Picture", "mods"));
    EXPECT_EQ(dump(value), R"("data/base/gfx/b.png")");
    EXPECT_TRUE(logged("WARN", "File 'mods/gfx/b.png' is not found: using data/base dir instead"));
    // The same node is reused for the next values: a name missing from both directories fails, and
    // a number fails before any lookup.
    json_string_set(value, "gfx/c.png");
    EXPECT_FALSE(DataStore::validateValue(value, node, "Picture", "mods"));
    EXPECT_TRUE(logged("WARN", "File 'data/base/gfx/c.png' is also not found"));
    json_decref(value);
    value = json_integer(3);
    EXPECT_FALSE(DataStore::validateValue(value, node, "Picture", "mods"));
    EXPECT_TRUE(logged("WARN", "Value 'Picture' must be a filename"));
    json_decref(value);
}

} // namespace
