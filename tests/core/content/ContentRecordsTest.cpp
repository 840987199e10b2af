/*
 * Checks the content records built from JSON entries: the name limit of DataContent, and how
 * DataSound, DataFont, DataSprite and DataSheet load their file. Each test writes its media file
 * into the working tree before building the record. A missing file still gives a non-null, empty
 * buffer or font and one ERR line. Tests that need pictures first call ORBISCA_REQUIRE_DISPLAY;
 * the sheet tests check each frame's size and centred origin, and how bad frame counts and rates
 * are mended.
 */
#include "core/content/DataContent.h"
#include "core/content/DataFont.h"
#include "core/content/DataSheet.h"
#include "core/content/DataSound.h"
#include "core/content/DataSprite.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

namespace zev {
namespace {

class ContentRecordsTest : public test::LogCapture {
protected:
    // Wraps a path in a new JSON string; each test releases what it gets.
    static json_t* text(const std::string& value) { return json_string(value.c_str()); }
};

TEST_F(ContentRecordsTest, SetNameKeepsAtMost127Characters)
{
    DataContent record;
    record.setName("Blip");
    EXPECT_STREQ("Blip", record.name);
    const std::string longName(200, 'x');
    record.setName(longName.c_str());
    // 200 characters are cut to the first 127.
    EXPECT_EQ(std::string(127, 'x'), record.name);
}

TEST_F(ContentRecordsTest, SoundLoadsItsFileAndAMissingFileLeavesAnEmptyBuffer)
{
    ASSERT_TRUE(test::writeTone("data/base/sfx/blip.wav", 0.1f));
    json_t* good = text("data/base/sfx/blip.wav");
    json_t* missing = text("data/base/sfx/none.wav");
    DataSound loaded(good);
    DataSound empty(missing);
    // The written tone must load as a buffer with samples.
    EXPECT_GT(loaded.buffer->getSampleCount(), 0u);
    ASSERT_NE(nullptr, empty.buffer);
    EXPECT_EQ(0u, empty.buffer->getSampleCount());
    // The missing file leaves an empty buffer rather than a null one, with exactly one logged
    // problem.
    EXPECT_TRUE(logged("ERR", "Error loading sound: 'data/base/sfx/none.wav'"));
    EXPECT_EQ(1, problemLines());
    json_decref(good);
    json_decref(missing);
}

TEST_F(ContentRecordsTest, FontLoadsItsFileAndAMissingFileLeavesAnEmptyFont)
{
    json_t* good = text(test::systemFont());
    json_t* missing = text("data/base/fonts/none.ttf");
    DataFont loaded(good);
    DataFont empty(missing);
    // A loaded font has a non-empty family name; the missing one still has a font object to hand
    // out.
    EXPECT_STRNE("", loaded.font->getInfo().family.c_str());
    ASSERT_NE(nullptr, empty.font);
    EXPECT_TRUE(logged("ERR", "Error loading font: 'data/base/fonts/none.ttf'"));
    EXPECT_EQ(1, problemLines());
    json_decref(good);
    json_decref(missing);
}

TEST_F(ContentRecordsTest, SpriteIsCentredOnItsPicture)
{
    ORBISCA_REQUIRE_DISPLAY();
    ASSERT_TRUE(test::writeStrip("data/base/gfx/icon.png", 32, 16, 1));
    json_t* entry = text("data/base/gfx/icon.png");
    DataSprite sprite(entry);
    EXPECT_EQ(sf::Vector2f(32, 16), sprite.picture->size);
    // The origin is half the picture size, so 32x16 gives (16, 8).
    EXPECT_EQ(sf::Vector2f(16, 8), sprite.picture->sprite->getOrigin());
    json_decref(entry);
}

TEST_F(ContentRecordsTest, SheetCutsEqualCentredFramesAndReadsItsRate)
{
    ORBISCA_REQUIRE_DISPLAY();
    ASSERT_TRUE(test::writeStrip("data/base/gfx/walk.png", 100, 20, 3));
    // Rate must read the same whether the JSON holds an integer or a real.
    for (const char* rate : {"2", "2.0"}) {
        SCOPED_TRACE(rate);
        json_t* entry = json_loads(
            (std::string(R"({"Filename": "data/base/gfx/walk.png", "Frames": 3, "Rate": )") + rate + "}").c_str(), 0,
            nullptr);
        DataSheet sheet(entry);
        EXPECT_EQ(3, sheet.sheet->frameCount);
        // 100 pixels over 3 frames give frames 33 wide, with the spare pixel dropped, and the
        // origin at half of that: (16.5, 10).
        EXPECT_EQ(sf::Vector2f(33, 20), sheet.sheet->frameSize);
        EXPECT_EQ(sf::Vector2f(16.5f, 10), sheet.sheet->getFrame(0)->getOrigin());
        EXPECT_FLOAT_EQ(2.0f, sheet.rate);
        json_decref(entry);
    }
    EXPECT_EQ(0, problemLines());
}

// A frame count or rate that would stall or divide by zero is mended where it is read.
TEST_F(ContentRecordsTest, SheetMendsFrameCountsAndRatesThatCannotPlay)
{
    ORBISCA_REQUIRE_DISPLAY();
    ASSERT_TRUE(test::writeStrip("data/base/gfx/walk.png", 90, 20, 3));
    struct Case {
        const char* json;
        int frames;
        float rate;
        const char* message;
    };
    // Frame counts below 1 become 1, and rates not above 0 become 0.1; a missing Rate is reported
    // as 0.
    const Case cases[] = {
        {R"({"Frames": 0, "Rate": 0.25})",  1, 0.25f, "Sheet 'data/base/gfx/walk.png' has 0 frames, using 1"       },
        {R"({"Frames": -4, "Rate": 0.25})", 1, 0.25f, "Sheet 'data/base/gfx/walk.png' has -4 frames, using 1"      },
        {R"({"Frames": 3, "Rate": 0})",     3, 0.1f,  "Sheet 'data/base/gfx/walk.png' has the rate 0, using 0.1"   },
        {R"({"Frames": 3, "Rate": -1.5})",  3, 0.1f,  "Sheet 'data/base/gfx/walk.png' has the rate -1.5, using 0.1"},
        {R"({"Frames": 3})",                3, 0.1f,  "Sheet 'data/base/gfx/walk.png' has the rate 0, using 0.1"   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        json_t* entry = json_loads(c.json, 0, nullptr);
        // The filename is added here so that each case text shows only the numbers under test.
        json_object_set_new(entry, "Filename", json_string("data/base/gfx/walk.png"));
        DataSheet sheet(entry);
        EXPECT_EQ(c.frames, sheet.sheet->frameCount);
        EXPECT_FLOAT_EQ(c.rate, sheet.rate);
        EXPECT_TRUE(logged("ERR", c.message));
        json_decref(entry);
    }
}

} // namespace
} // namespace zev
