/*
 * Tests EnumEntry lookup tables and a set of small utilities: seeded random floats, range
 * shuffling, extension checks, 64-bit flag words, and the JSON readers for rects and vectors. An
 * EnumEntry table ends with a row whose name is null; that row's value is what an unknown name
 * maps to.
 */
#include "core/util/EnumEntry.h"

#include "core/util/JsonVectors.h"
#include "core/util/Utility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace zev;

namespace {

// The end row's value 7 is returned for a name the table does not hold.
const EnumEntry difficulties[] = {
    {0, "easy"  },
    {1, "normal"},
    {2, "hard"  },
    {7, nullptr }
};
const EnumEntry withNegativeDefault[] = {
    {0,  "start"},
    {1,  "menu" },
    {-1, nullptr}
};

} // namespace

TEST(EnumEntry, NamesAndValues)
{
    EXPECT_EQ(enumFromName("normal", difficulties), 1);
    EXPECT_EQ(enumFromName("Easy", difficulties), 7) << "names are case-sensitive";
    EXPECT_EQ(enumFromName("unknown", withNegativeDefault), -1);
    // A null name gives 0, not the table's end-row default.
    EXPECT_EQ(enumFromName(nullptr, withNegativeDefault), 0) << "no name at all gives 0";
    EXPECT_STREQ(enumToName(2, difficulties), "hard");
    EXPECT_EQ(enumToName(7, difficulties), nullptr) << "the end row never matches";
    EXPECT_TRUE(enumHasValue(0, difficulties));
    // The end row's value does not count as a member of the table.
    EXPECT_FALSE(enumHasValue(7, difficulties));
}

TEST(Utility, RandomFloatTakesOneOfHundredSteps)
{
    // A fixed seed makes the 500 draws the same on every run.
    seedRandom(1);
    for (int n = 0; n < 500; ++n) {
        const float value = randomFloat(0.0f, 1.0f);
        // value × 99 must land on a whole number, so each value is k/99 for some k in 0..99: one
        // of 100 steps.
        const float steps = value * 99.0f;
        EXPECT_NEAR(steps, static_cast<float>(static_cast<int>(steps + 0.5f)), 1e-3f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_FLOAT_EQ(randomFloat(3.0f, 3.0f), 3.0f);
}

TEST(Utility, ShuffleKeepsElementsAndIgnoresBadRanges)
{
    std::vector<int> single = {5};
    shuffle(single);
    EXPECT_EQ(single, std::vector<int>{5});

    std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7};
    // The range is a start and a count. A count of 1 has nothing to swap, and start 5 with count 4
    // would run past the 8 elements, so both leave the vector as it is.
    shuffle(items, 0, 1);
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    shuffle(items, 5, 4); // past the end: nothing happens
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Indices 2 to 5 may be reordered but keep the same values; everything outside them stays in
    // place.
    shuffle(items, 2, 4);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 1);
    EXPECT_EQ(items[6], 6);
    EXPECT_EQ(items[7], 7);
    EXPECT_EQ(std::set<int>(items.begin() + 2, items.begin() + 6), (std::set<int>{2, 3, 4, 5}));
}

TEST(Utility, HasExtension)
{
    EXPECT_TRUE(hasExtension("data/base/json/main.json", ".json"));
    // The extension must end the path and follow at least one other character, so a bare ".json"
    // fails.
    EXPECT_FALSE(hasExtension("json", ".json"));
    EXPECT_FALSE(hasExtension(".json", ".json"));
    EXPECT_FALSE(hasExtension("main.json.bak", ".json"));
}

TEST(Utility, FlagWords)
{
    uint64_t word = 0;
    // Flags are bit numbers in a uint64_t word.
    word = addFlag(word, 30);
    word = addFlag(word, 3);
    EXPECT_TRUE(hasFlag(word, 30));
    EXPECT_TRUE(hasFlag(word, 3));
    word = removeFlag(word, 3);
    EXPECT_FALSE(hasFlag(word, 3));
    EXPECT_EQ(toggleFlag(word, 30), 0u);
}

TEST(Utility, JsonReadersTreatMissingAndMistypedAsZero)
{
    // "width" is a string, so the rect reads it as 0. "y" is a real, so the float reader takes 1.5
    // but the integer reader gives 0.
    json_t* object = json_pack("{s:i, s:f, s:s, s:f}", "x", 3, "y", 1.5, "width", "wide", "height", 2.0);
    const sf::FloatRect rect = json_get_rect(object);
    EXPECT_FLOAT_EQ(rect.left, 3.0f);
    EXPECT_FLOAT_EQ(rect.top, 1.5f);
    EXPECT_FLOAT_EQ(rect.width, 0.0f);
    EXPECT_FLOAT_EQ(rect.height, 2.0f);
    const sf::Vector2i cells = json_get_vector2i(object, "x", "y");
    EXPECT_EQ(cells, sf::Vector2i(3, 0)) << "a real does not read as an integer";
    EXPECT_EQ(json_get_vector2f(nullptr, "x", "y"), sf::Vector2f(0, 0));
    json_decref(object);
}
