/*
 * Checks the Tiled project file against the game. Every class member the project declares must
 * read the same whether its default is written into an object or left out, and the project's
 * Direction enum must list the game's direction names in the game's order. Both tests load the
 * project from the source tree and walk its propertyTypes array.
 */
#include "core/util/EnumEntry.h"
#include "core/util/Geometry.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <map>
#include <string>

namespace zev {
namespace {

// Tiled leaves a class member out of the map when it equals the project's
// default, so the game must read that default and a missing member alike.
// How the world reads each member, through the same lookup as the game.
enum class Reader { Flag, Text, Number, Direction };

// One entry per member the game reads, keyed "Class.Member". The first test fails on a project
// member missing from this table, and its final count check fails when this table has an entry the
// project does not declare.
const std::map<std::string, Reader> readers = {
    {"Check.Value",       Reader::Flag     },
    {"Check.Flag",        Reader::Text     },
    {"Moving.Direction",  Reader::Direction},
    {"Moving.Fall",       Reader::Flag     },
    {"Shooting.Aim",      Reader::Direction},
    {"Shooting.Cooldown", Reader::Number   },
    {"Shooting.Offset",   Reader::Number   },
    {"Jumping.Cooldown",  Reader::Number   },
};

// Turns what the game would read into text, so two reads compare with one EXPECT_EQ. A left-out
// member gives a null value, which each branch turns into its fallback: false, an empty string, 0
// through json_number_value, or whatever enumFromName returns for a null name.
std::string readMember(Reader reader, const json_t* object, const char* cls, const char* member)
{
    const json_t* value = json_get_class_property(object, cls, member);
    switch (reader) {
    case Reader::Flag:
        return json_is_true(value) ? "true" : "false";
    case Reader::Text:
        return json_string_value(value) != nullptr ? json_string_value(value) : "";
    case Reader::Number:
        return std::to_string(json_number_value(value));
    case Reader::Direction:
        return std::to_string(enumFromName(json_string_value(value), DirectionNames));
    }
    return "";
}

// A map object carrying the class property with the given members.
json_t* objectWith(const char* cls, json_t* members)
{
    // Shaped as Tiled writes a class property: one "properties" entry whose name and propertytype
    // are the class. The "o" format takes the caller's reference to members, so one json_decref on
    // the result frees both.
    return json_pack("{s:[{s:s, s:s, s:s, s:o}]}", "properties", "name", cls, "type", "class", "propertytype", cls,
                     "value", members);
}

class ProjectDefaultsTest : public test::LogCapture {};

TEST_F(ProjectDefaultsTest, EachDefaultReadsAsAMissingMember)
{
    json_error_t error;
    json_t* project = json_load_file(ORBISCA_SOURCE_DIR "/tools/maps/orbisca3.tiled-project", 0, &error);
    ASSERT_NE(nullptr, project) << error.text;
    int members = 0;
    size_t index;
    json_t* type;
    json_array_foreach(json_object_get(project, "propertyTypes"), index, type)
    {
        // Enum types such as Direction carry no members to check, so only classes go on.
        if (std::string(json_string_value(json_object_get(type, "type"))) != "class") {
            continue;
        }
        const char* cls = json_string_value(json_object_get(type, "name"));
        size_t at;
        json_t* member;
        json_array_foreach(json_object_get(type, "members"), at, member)
        {
            const char* name = json_string_value(json_object_get(member, "name"));
            const std::string key = std::string(cls) + "." + name;
            SCOPED_TRACE(key);
            ASSERT_EQ(1u, readers.count(key)) << "a member the game does not read";
            // The "O" format takes a new reference to the project's default, so freeing given
            // leaves the project's value alive.
            json_t* given = objectWith(cls, json_pack("{s:O}", name, json_object_get(member, "value")));
            json_t* missing = objectWith(cls, json_object());
            EXPECT_EQ(readMember(readers.at(key), missing, cls, name), readMember(readers.at(key), given, cls, name));
            json_decref(given);
            json_decref(missing);
            ++members;
        }
    }
    // Equal counts mean no table entry is left unmatched by a project member.
    EXPECT_EQ(readers.size(), static_cast<size_t>(members));
    // Reading a left-out member must log no problem, since Tiled omits defaults as a matter of
    // course.
    EXPECT_EQ(0, problemLines()) << logText();
    json_decref(project);
}

// The project's enum lists the game's directions, in the game's order.
TEST_F(ProjectDefaultsTest, DirectionEnumIsTheGamesTable)
{
    json_t* project = json_load_file(ORBISCA_SOURCE_DIR "/tools/maps/orbisca3.tiled-project", 0, nullptr);
    ASSERT_NE(nullptr, project);
    const json_t* values = nullptr;
    size_t index;
    json_t* type;
    json_array_foreach(json_object_get(project, "propertyTypes"), index, type)
    {
        if (std::string(json_string_value(json_object_get(type, "name"))) == "Direction") {
            values = json_object_get(type, "values");
        }
    }
    ASSERT_NE(nullptr, values);
    size_t count = 0;
    // DirectionNames ends with a null name. Past the project's last value json_array_get gives
    // null, so the string compare fails rather than reads out of range; the size check below
    // catches extra project values.
    for (; DirectionNames[count].name != nullptr; ++count) {
        EXPECT_STREQ(DirectionNames[count].name, json_string_value(json_array_get(values, count)));
    }
    EXPECT_EQ(count, json_array_size(values));
    json_decref(project);
}

} // namespace
} // namespace zev
