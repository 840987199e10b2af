/*
 * Tests that a theme built from a JSON entry reads its box and page styles, its text styles, the
 * menu selector and the menu sounds, and finds fonts and sounds by name in the database. The
 * fixture starts only the database service, writes a short tone file and adds two sound records
 * straight away. The two font records stay in a local vector until a test calls registerFonts, so
 * one test can build a theme with no font records at all. makeTheme parses the text and passes the
 * entry to the DataTheme constructor. Each test deletes the theme it made and checks the log
 * through LogCapture.
 */
#include "core/content/DataTheme.h"

#include "core/content/DataFont.h"
#include "core/content/DataSound.h"
#include "core/content/Database.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>
#include <jansson.h>

namespace zev {
namespace {

// A database holding the sounds "Blip" and "Back", and the fonts "Mono" and
// "Sans" once a test registers them.
class DataThemeTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        services.start(test::only({test::SERVICE_DATABASE}));
        // The sound records point at this file, so SetUp stops here if the tone cannot be written.
        ASSERT_TRUE(test::writeTone("data/base/sfx/tone.wav", 0.05f));
        // Both sound records get this one JSON string, and both fonts get the one below; the
        // fixture releases its own references once the records exist.
        json_t* soundFile = json_string("data/base/sfx/tone.wav");
        json_t* fontFile = json_string(test::systemFont());
        for (const char* name : {"Blip", "Back"}) {
            database->sounds.push_back(new DataSound(soundFile));
            database->sounds.back()->setName(name);
        }
        for (const char* name : {"Mono", "Sans"}) {
            fonts.push_back(new DataFont(fontFile));
            fonts.back()->setName(name);
        }
        json_decref(soundFile);
        json_decref(fontFile);
    }

    void TearDown() override
    {
        // The fonts are handed over even in tests that never called registerFonts, so those
        // DataFont objects are freed along with the rest.
        database->fonts = fonts; // the database frees them
        LogCapture::TearDown();
    }

    // Until this runs, the database has no font records, and a font lookup has no first record to
    // fall back on.
    void registerFonts() { database->fonts = fonts; }

    static DataTheme* makeTheme(const char* json)
    {
        // The entry is released as soon as the constructor returns, and the tests then check only
        // the theme's fields.
        json_t* entry = json_loads(json, 0, nullptr);
        DataTheme* theme = new DataTheme(entry);
        json_decref(entry);
        return theme;
    }

    std::vector<DataFont*> fonts;
};

TEST_F(DataThemeTest, ReadsStylesColoursSelectorAndSounds)
{
    registerFonts();
    DataTheme* theme = makeTheme(R"({
        "Box": {"Border": "#10203040", "Color": "#a0b0c0", "Round": true},
        "Page": {"Border": "#405060", "Color": "#102030", "Round": false},
        "Arcade": {"Font": "Mono", "Color": "#ff0000", "Size": 12},
        "Credits": {"Font": "Sans", "Color": "#00ff0080", "Size": 20},
        "Cutscene": {"Font": "Sans", "Color": "#0000ff", "Size": 24},
        "Menu": {"Text": {"Font": "Mono", "Color": "#ffffff", "Size": 16}, "Selector": "\u00bb ",
                 "Sound": {"Blip": "Blip", "Back": "Back", "Pick": "Nope"}}})");
    // Eight hex digits carry an alpha, here 0x40, which is 64; a six-digit colour, as in the next
    // check, comes out opaque at 255.
    EXPECT_EQ(sf::Color(0x10, 0x20, 0x30, 64), theme->box.border);
    EXPECT_EQ(sf::Color(0xa0, 0xb0, 0xc0, 255), theme->box.fill);
    EXPECT_TRUE(theme->box.rounded);
    EXPECT_EQ(sf::Color(0x40, 0x50, 0x60, 255), theme->page.border);
    EXPECT_EQ(sf::Color(0x10, 0x20, 0x30, 255), theme->page.fill);
    EXPECT_FALSE(theme->page.rounded);
    EXPECT_EQ(fonts[0]->font, theme->arcade.font);
    EXPECT_EQ(sf::Color::Red, theme->arcade.colour);
    EXPECT_EQ(12u, theme->arcade.size);
    EXPECT_EQ(fonts[1]->font, theme->credits.font);
    EXPECT_EQ(sf::Color(0, 255, 0, 128), theme->credits.colour);
    EXPECT_EQ(20u, theme->credits.size);
    EXPECT_EQ(fonts[1]->font, theme->cutscene.font);
    EXPECT_EQ(24u, theme->cutscene.size);
    EXPECT_EQ(fonts[0]->font, theme->menu.text.font);
    EXPECT_EQ(16u, theme->menu.text.size);
    EXPECT_EQ(sf::String(L"\u00bb "), theme->menu.selector);
    // Sounds resolve to the database's own records, so they compare by pointer.
    EXPECT_EQ(database->getSound("Blip"), theme->blip);
    EXPECT_EQ(database->getSound("Back"), theme->back);
    // Pick names 'Nope', which no sound has, so the slot stays null and that miss is the only
    // problem line logged.
    EXPECT_EQ(nullptr, theme->pick);
    EXPECT_TRUE(logged("ERR", "Object 'Nope' is not found"));
    EXPECT_EQ(1, problemLines());
    delete theme;
}

// Text code needs a font: a name that finds none takes the first font record.
TEST_F(DataThemeTest, AFontThatIsNotFoundFallsBackToTheFirstFontRecord)
{
    registerFonts();
    DataTheme* theme = makeTheme(R"({"Arcade": {"Font": "Missing"}, "Credits": {"Font": "Sans"}})");
    // 'Missing' finds no font, so the arcade style takes fonts[0], the first record, named 'Mono';
    // the error names the font that was used instead.
    EXPECT_EQ(fonts[0]->font, theme->arcade.font);
    EXPECT_EQ(fonts[1]->font, theme->credits.font);
    EXPECT_TRUE(logged("ERR", "Object 'Missing' is not found"));
    EXPECT_TRUE(logged("ERR", "Theme font 'Missing' is missing, using 'Mono'"));
    // The entry has no Menu member, yet the menu text still gets the first font record.
    EXPECT_EQ(fonts[0]->font, theme->menu.text.font);
    delete theme;
}

TEST_F(DataThemeTest, AnEmptyEntryGivesBlackStylesWithoutSoundsAndNoFontWithoutFontRecords)
{
    // No fonts were registered here, so every font lookup has nothing to fall back to.
    DataTheme* theme = makeTheme("{}");
    EXPECT_EQ(nullptr, theme->arcade.font);
    EXPECT_EQ(nullptr, theme->menu.text.font);
    EXPECT_EQ(sf::Color::Black, theme->box.fill);
    EXPECT_EQ(sf::Color::Black, theme->credits.colour);
    EXPECT_FALSE(theme->box.rounded);
    EXPECT_EQ(0u, theme->cutscene.size);
    EXPECT_TRUE(theme->menu.selector.isEmpty());
    EXPECT_EQ(nullptr, theme->blip);
    EXPECT_EQ(nullptr, theme->back);
    EXPECT_EQ(nullptr, theme->pick);
    // The sound slots and fonts have no names, and a lookup with no name logs the null-object
    // error instead of a not-found error.
    EXPECT_TRUE(logged("ERR", "Attempt to get NULL object"));
    // The empty font name is reported four times, each time saying that there is no font to use
    // instead.
    EXPECT_EQ(4, countLines("ERR", "Theme font '' is missing and there is no font to use instead"));
    delete theme;
}

} // namespace
} // namespace zev
