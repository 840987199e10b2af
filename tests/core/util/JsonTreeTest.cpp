/*
 * Checks the dotted-path helpers over jansson objects. They read and write branches by paths such
 * as "A.B.C", with a length limit and ERR lines in the log, merge one object into another, and
 * look up entries in a "properties" list. The LogCapture fixture lets each test assert what was or
 * was not logged through problemLines and logged. The root a test sets is released in TearDown.
 */
#include "core/util/JsonTree.h"

#include "support/LogCapture.h"

#include <string>

using namespace zev;

namespace {

class JsonTreeTest : public test::LogCapture {
protected:
    void TearDown() override
    {
        // json_decref takes a null pointer, so tests that never set root need no cleanup of their
        // own.
        json_decref(root);
        LogCapture::TearDown();
    }

    json_t* parse(const char* text)
    {
        json_error_t error;
        // On a parse failure jansson's error text is reported and nullptr is returned, so the
        // caller's later checks fail as well.
        json_t* value = json_loads(text, 0, &error);
        EXPECT_NE(value, nullptr) << error.text;
        return value;
    }

    std::string dump(const json_t* value)
    {
        // JSON_ENCODE_ANY allows values other than objects and arrays to be dumped. A null result
        // becomes an empty string so a comparison fails instead of crashing.
        char* text = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
        std::string result = text != nullptr ? text : "";
        free(text);
        return result;
    }

    json_t* root = nullptr;
};

// A path of n characters: "a.a.a...." ending in a name.
std::string dottedPath(size_t length)
{
    std::string path;
    // Adds "a." while two more characters fit, then pads with 'a'. For length 5 that is "a.a."
    // plus "a", giving "a.a.a".
    while (path.size() + 2 <= length) {
        path += "a.";
    }
    path += std::string(length - path.size(), 'a');
    return path;
}

TEST_F(JsonTreeTest, PathSpellingsReadTheSameMember)
{
    root = parse(R"({"A": {"B": 7}, "N": 3})");
    // Empty segments from doubled, leading or trailing dots are skipped, so all four spellings
    // reach B.
    for (const char* path : {"A.B", "A..B", ".A.B", "A.B."}) {
        EXPECT_EQ(json_integer_value(json_object_get_branch(root, path)), 7) << path;
    }
    // A path with no name in it gives the root itself.
    EXPECT_EQ(json_object_get_branch(root, ""), root);
    EXPECT_EQ(json_object_get_branch(root, "."), root);
    // Stepping into a non-object (N is an integer) or a missing member gives nullptr, and the
    // final check shows none of these lookups log anything.
    EXPECT_EQ(json_object_get_branch(root, "N.B"), nullptr);
    EXPECT_EQ(json_object_get_branch(root, "A.C"), nullptr);
    EXPECT_EQ(json_object_get_branch(root, "Missing.C"), nullptr);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(JsonTreeTest, PathLengthLimit)
{
    root = json_object();
    // 263 characters is the longest accepted path and 264 the first refused. Both get and set log
    // the refusal at ERR.
    const std::string longest = dottedPath(263);
    json_object_set_branch(root, longest.c_str(), json_integer(1));
    EXPECT_EQ(json_integer_value(json_object_get_branch(root, longest.c_str())), 1);
    EXPECT_EQ(problemLines(), 0);

    const std::string tooLong = dottedPath(264);
    EXPECT_EQ(json_object_get_branch(root, tooLong.c_str()), nullptr);
    EXPECT_TRUE(logged("ERR", "json_object_get_branch: path is too long"));
    json_object_set_branch(root, tooLong.c_str(), json_integer(2));
    EXPECT_TRUE(logged("ERR", "json_object_set_branch: path is too long"));
}

TEST_F(JsonTreeTest, RefusedCallsLog)
{
    root = json_object();
    // Each refused call logs one ERR line naming the function and its reason. A path made only of
    // dots is refused by set for holding no name, and root stays empty throughout.
    EXPECT_EQ(json_object_get_branch(root, nullptr), nullptr);
    EXPECT_EQ(json_object_get_branch(nullptr, "A"), nullptr);
    json_object_set_branch(root, nullptr, json_true());
    json_object_set_branch(nullptr, "A", json_true());
    json_object_set_branch(root, "A", nullptr);
    json_object_set_branch(root, "..", json_true());
    EXPECT_TRUE(logged("ERR", "json_object_set_branch: path holds no name"));
    EXPECT_TRUE(logged("ERR", "json_object_get_branch: path is NULL"));
    EXPECT_TRUE(logged("ERR", "json_object_get_branch: root object is NULL"));
    EXPECT_TRUE(logged("ERR", "json_object_set_branch: path is NULL"));
    EXPECT_TRUE(logged("ERR", "json_object_set_branch: root object is NULL"));
    EXPECT_TRUE(logged("ERR", "json_object_set_branch: new object is NULL"));
    EXPECT_EQ(dump(root), "{}");
}

TEST_F(JsonTreeTest, SetCreatesReplacesAndRefuses)
{
    root = json_object();
    // Missing intermediate objects are created, and setting the same path again replaces the leaf.
    json_object_set_branch(root, "A.B.C", json_integer(1));
    EXPECT_EQ(dump(root), R"({"A":{"B":{"C":1}}})");
    json_object_set_branch(root, "A.B.C", json_integer(2));
    EXPECT_EQ(dump(root), R"({"A":{"B":{"C":2}}})");

    json_object_set_branch(root, "S", json_string("text"));
    json_t* value = json_integer(3);
    // The extra reference makes the count observable. Set refuses "S.B" because S is a string, yet
    // still releases the reference handed to it, leaving only the one taken here.
    json_incref(value);
    json_object_set_branch(root, "S.B", value);
    EXPECT_EQ(value->refcount, 1u) << "the refused value is released";
    json_decref(value);
    EXPECT_EQ(json_string_value(json_object_get(root, "S")), std::string("text"));
}

TEST_F(JsonTreeTest, FormattedPathsAreCut)
{
    root = json_object();
    const std::string longest = dottedPath(263);
    // The formatted variants cut their text to the limit instead of refusing it. The 263
    // characters plus "tail" cut back to exactly the longest path, and no error is logged.
    json_object_set_branchf(root, json_integer(5), "%s%s", longest.c_str(), "tail");
    EXPECT_EQ(json_integer_value(json_object_get_branch(root, longest.c_str())), 5);
    EXPECT_EQ(json_integer_value(json_object_get_branchf(root, "%sXYZ", longest.c_str())), 5);
    json_object_set_branchf(root, json_integer(9), "Map.%s.Count", "Level1");
    EXPECT_EQ(json_integer_value(json_object_get_branchf(root, "Map.%s.Count", "Level1")), 9);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(JsonTreeTest, MergeRules)
{
    struct Case {
        const char* target;
        const char* source;
        const char* merged;
    };
    // Object sources merge into object targets, and array sources append to array targets. An
    // object or array meeting a different type keeps the target. A scalar source, null included,
    // replaces the target. A key missing from the target is taken from the source.
    const Case cases[] = {
        {R"({"L": [0]})",      R"({"L": [1]})",        R"({"L":[0,1]})"        },
        {R"({"L": 5})",        R"({"L": [1]})",        R"({"L":5})"            },
        {R"({"L": [0]})",      R"({"L": 5})",          R"({"L":5})"            },
        {R"({"O": {"y": 2}})", R"({"O": {"x": 1}})",   R"({"O":{"y":2,"x":1}})"},
        {R"({"O": "s"})",      R"({"O": {"x": 1}})",   R"({"O":"s"})"          },
        {R"({"O": {"x": 1}})", R"({"O": null})",       R"({"O":null})"         },
        {R"({})",              R"({"N": {"x": [1]}})", R"({"N":{"x":[1]}})"    },
    };
    for (const Case& c : cases) {
        json_t* target = parse(c.target);
        json_t* source = parse(c.source);
        json_object_merge(target, source);
        json_decref(source);
        EXPECT_EQ(dump(target), c.merged) << c.target << " + " << c.source;
        json_decref(target);
    }
}

TEST_F(JsonTreeTest, MergeSharesArraysWithoutLooping)
{
    root = parse(R"({"L": [1, 2]})");
    json_t* other = json_object();
    // With L absent, the first merge puts root's own array into other rather than a copy. The
    // second merge appends that array into itself, and [1,2,1,2] shows only the items present at
    // the start are appended.
    json_object_merge(other, root);
    EXPECT_EQ(json_object_get(other, "L"), json_object_get(root, "L"));
    json_object_merge(other, root);
    EXPECT_EQ(dump(other), R"({"L":[1,2,1,2]})");
    json_decref(other);
}

TEST_F(JsonTreeTest, ArrayHasString)
{
    // Only string items match, by text, so the integer 1 does not match "1". A non-array gives
    // false.
    root = parse(R"([1, "a"])");
    EXPECT_TRUE(json_array_has_string(root, "a"));
    EXPECT_FALSE(json_array_has_string(root, "1"));
    json_t* object = parse(R"({"a": "a"})");
    EXPECT_FALSE(json_array_has_string(object, "a"));
    json_decref(object);
}

TEST_F(JsonTreeTest, PropertyLookups)
{
    // Items without a string name are passed over, the first matching name wins (Speed gives 3),
    // and a missing value counts as not found without logging.
    root = parse(R"({"properties": [
        {"value": 1},
        {"name": 7, "value": 2},
        {"name": "Speed", "value": 3},
        {"name": "Speed", "value": 4},
        {"name": "Empty"},
        {"name": "Check", "value": {"Flag": "Door", "Value": true}}]})");
    EXPECT_TRUE(json_has_property(root, "Speed"));
    EXPECT_EQ(json_integer_value(json_get_property(root, "Speed")), 3);
    EXPECT_EQ(json_get_property(root, "Empty"), nullptr);
    EXPECT_EQ(json_string_value(json_get_class_property(root, "Check", "Flag")), std::string("Door"));
    EXPECT_EQ(json_get_class_property(root, "Check", "Other"), nullptr);
    EXPECT_EQ(json_get_class_property(root, "Speed", "Other"), nullptr);
    EXPECT_EQ(problemLines(), 0);

    // has_property stays silent for an unknown name, while get_property and get_class_property log
    // ERR for it.
    EXPECT_FALSE(json_has_property(root, "Jump"));
    EXPECT_EQ(problemLines(), 0);
    EXPECT_EQ(json_get_property(root, "Jump"), nullptr);
    EXPECT_TRUE(logged("ERR", "JSON property 'Jump' is not found"));
    EXPECT_EQ(json_get_class_property(root, "Jump", "Flag"), nullptr);
    EXPECT_TRUE(logged("ERR", "JSON class 'Jump' value 'Flag' is not found"));
    EXPECT_EQ(json_get_property(nullptr, "Jump"), nullptr);
}

} // namespace
