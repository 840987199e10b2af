/*
 * Table-driven tests for the text helpers. They cover time and percent formatting, colour parsing
 * and checking, name checks, prefix tests, UTF-8 counting and decoding, and Choice reading one row
 * of a JSON option list. Each table row is checked on its own and tags a failure with its input.
 */
#include "core/text/Choice.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextFormat.h"
#include "core/util/StringHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zev {
namespace {

std::string utf8(const sf::String& text)
{
    return text.toAnsiString();
}

TEST(TextHelpers, FormatTimeTruncatesAndAddsHoursOnlyWhenNeeded)
{
    // Below an hour the form is mm:ss.mmm. From 3600 s up, hours come first, with no leading zero.
    // For example, 3725.5 s is 1 h 2 min 5.5 s, giving "1:02:05.500". Parts of a millisecond are
    // cut off, so 0.0005 shows as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {75.5f,    "01:15.500"   },
        {3725.5f,  "1:02:05.500" },
        {0.0f,     "00:00.000"   },
        {0.0005f,  "00:00.000"   },
        {59.999f,  "00:59.999"   },
        {3600.0f,  "1:00:00.000" },
        {36000.5f, "10:00:00.500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(formatTime(c.seconds)), c.text) << c.seconds;
    }
}

TEST(TextHelpers, FormatTimeOfBrokenValuesGivesZero)
{
    // Non-finite input gives the zero time rather than garbage digits.
    EXPECT_EQ(utf8(formatTime(std::numeric_limits<float>::infinity())), "00:00.000");
    EXPECT_EQ(utf8(formatTime(std::numeric_limits<float>::quiet_NaN())), "00:00.000");
    // Beyond 32-bit milliseconds (about 25 days) the text still counts the hours.
    EXPECT_EQ(utf8(formatTime(3600.0f * 1000.0f)), "1000:00:00.000");
}

TEST(TextHelpers, FormatPercent)
{
    // An empty whole counts as 100%. Fractions are cut, not rounded: 1/3 is 33.33, which shows as
    // 33%.
    const struct {
        int part;
        int whole;
        const char* text;
    } cases[] = {
        {3,          4,          "75%" },
        {0,          0,          "100%"},
        {5,          0,          "100%"},
        {1,          3,          "33%" },
        {4,          4,          "100%"},
        {0,          7,          "0%"  },
 // Large counts must not overflow part * 100.
        {2000000000, 2000000000, "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(formatPercent(c.part, c.whole)), c.text) << c.part << "/" << c.whole;
    }
}

TEST(TextHelpers, ParseColor)
{
    // The form is "#" then pairs of hex digits for red, green, blue and an optional alpha, with
    // any letter case. Anything without "#" gives opaque black. "#12zz56" reads 0x12 = 18 for red
    // and stops at the first non-hex pair.
    const struct {
        const char* text;
        sf::Color colour;
    } cases[] = {
        {"#ff000080", sf::Color(255, 0,   0,   128)},
        {"#00ff00",   sf::Color(0,   255, 0,   255)},
        {"#102030",   sf::Color(16,  32,  48,  255)},
        {"#AbCdEf40", sf::Color(171, 205, 239, 64) },
        {"",          sf::Color(0,   0,   0,   255)},
        {"red",       sf::Color(0,   0,   0,   255)},
 // Components the text does not reach keep opaque black.
        {"#ff00",     sf::Color(255, 0,   0,   255)},
        {"#12zz56",   sf::Color(18,  0,   0,   255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseColor(c.text), c.colour) << c.text;
    }
    EXPECT_EQ(parseColor(nullptr), sf::Color(0, 0, 0, 255));
}

TEST(TextHelpers, IsColorString)
{
    // Only "#" followed by exactly 6 or 8 hex digits passes. Seven digits, a stray letter or a
    // missing "#" fail.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"#ABCDEF",   true },
        {"#abcdef12", true },
        {"#ABCDE",    false},
        {"ABCDEF0",   false},
        {"#ABCDEG",   false},
        {"#ABCDEF1",  false},
        {"",          false},
        {"#",         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isColorString(c.text), c.valid) << c.text;
    }
    EXPECT_FALSE(isColorString(nullptr));
}

TEST(TextHelpers, IsValidName)
{
    // 127 characters is the longest name accepted. The cases also reject underscore, blank and
    // non-ASCII letters.
    const std::string longest(127, 'a');
    const std::string tooLong(128, 'a');
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"Map1",  true },
        {"Map_1", false},
        {"",      false},
        {"a b",   false},
        {"Dé",   false},
        {longest, true },
        {tooLong, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidName(c.text.c_str()), c.valid) << c.text;
    }
    EXPECT_FALSE(isValidName(nullptr));
}

TEST(TextHelpers, StartsWith)
{
    EXPECT_TRUE(startsWith("@include file.json", "@include"));
    EXPECT_TRUE(startsWith("@silent", "@silent"));
    // An empty prefix matches any text.
    EXPECT_TRUE(startsWith("anything", ""));
    EXPECT_FALSE(startsWith("@inc", "@include"));
    EXPECT_FALSE(startsWith("~save.json", "@"));
    EXPECT_FALSE(startsWith(nullptr, "@"));
}

TEST(TextHelpers, Utf8LengthCountsCharactersNotBytes)
{
    const struct {
        std::string text;
        size_t length;
    } cases[] = {
        {"",                  0},
        {"abc",               3},
        {"\xc3\xa9t\xc3\xa9", 3}, // été
        {"\xe2\x82\xac",      1}, // euro sign
        {"\xf0\x9f\x98\x80!", 2}, // emoji and a mark
        {"\xe2\x82",          1}, // cut sequence stops at the end
        {"\x80\x80"
         "a",        2}, // stray continuation bytes join the first byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
    }
}

TEST(TextHelpers, ToSfStringDecodesUtf8)
{
    const sf::String text = toSfString(std::string("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"));
    ASSERT_EQ(text.getSize(), 5u);
    EXPECT_EQ(text[0], 0xE9u);
    EXPECT_EQ(text[4], 0x20ACu);
    // A null pointer decodes to an empty string.
    EXPECT_TRUE(toSfString(static_cast<const char*>(nullptr)).isEmpty());
}

TEST(Choice, ReadsARowOfAnOptionList)
{
    // The row's Name is a token key, Value is the integer 0, and Token is JSON true.
    json_t* row = json_pack("{s:s, s:i, s:b}", "Name", "UI.Menu.Misc.Off", "Value", 0, "Token", 1);
    Choice choice(row);
    EXPECT_STREQ(choice.name, "UI.Menu.Misc.Off");
    // Pointer equality: the choice refers to the row's own value object.
    EXPECT_EQ(choice.value, json_object_get(row, "Value"));
    EXPECT_TRUE(choice.token);
    EXPECT_TRUE(choice.caption.isEmpty());
    json_decref(row);
}

TEST(Choice, CutsLongNamesAndCountsOnlyJsonTrueAsToken)
{
    const std::string longName(40, 'x');
    json_t* row = json_pack("{s:s, s:s}", "Name", longName.c_str(), "Token", "true");
    Choice choice(row);
    // A 40-character name is cut to 31 characters.
    EXPECT_EQ(std::string(choice.name), std::string(31, 'x'));
    // The string "true" is not JSON true, so it does not mark a token.
    EXPECT_FALSE(choice.token);
    EXPECT_EQ(choice.value, nullptr);
    json_decref(row);

    json_t* notAnObject = json_integer(3);
    // A row that is not an object gives an empty name, no token and no value.
    Choice broken(notAnObject);
    EXPECT_STREQ(broken.name, "");
    EXPECT_FALSE(broken.token);
    EXPECT_EQ(broken.value, nullptr);
    json_decref(notAnObject);
}

} // namespace
} // namespace zev
