/*
 * Checks that Style, once loaded, points its members at the parts of the theme record named by the
 * Game.Theme setting. When that name is unknown or absent, Style falls back to the first theme and
 * logs errors. SetUp writes two short tones and registers them as SFX records so that a theme's
 * sounds resolve to buffers, then starts only the settings and style services. Each test calls
 * loadDatabase before chooseTheme, since the themes are looked up in the database.
 */
#include "core/app/Style.h"

#include "core/app/Settings.h"
#include "core/content/DataSound.h"
#include "core/content/DataTheme.h"
#include "support/ContentTree.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace zev {
namespace {

class StyleTest : public test::ContentTree {
protected:
    void SetUp() override
    {
        ContentTree::SetUp();
        ASSERT_TRUE(test::writeTone("media/blip.wav", 0.05f));
        ASSERT_TRUE(test::writeTone("media/pick.wav", 0.05f, 660.0f));
        useTree("records.json");
        set("Data.SFX", json_pack("{s:s, s:s}", "Blip", "media/blip.wav", "Pick", "media/pick.wav"));
        set("Settings.Game.Theme", json_string("Plain"));
        services.start(test::only({test::SERVICE_SETTINGS, test::SERVICE_STYLE}));
    }

    // Changing the setting alone does nothing; load must run again to pick up the new name.
    void chooseTheme(const char* name)
    {
        json_object_set_branch(settings->node, "Game.Theme", json_string(name));
        style->load();
    }

    // Each pointer must be the address of a member inside the theme record itself, not of a copy;
    // the selector is a string and is compared by value.
    void expectStyleOf(const DataTheme* theme)
    {
        ASSERT_NE(nullptr, theme);
        EXPECT_EQ(&theme->credits, style->credits);
        EXPECT_EQ(&theme->cutscene, style->cutscene);
        EXPECT_EQ(&theme->arcade, style->arcade);
        EXPECT_EQ(&theme->menu.text, style->menu.text);
        EXPECT_EQ(&theme->box, style->menu.box);
        EXPECT_EQ(&theme->page, style->page);
        EXPECT_EQ(theme->menu.selector, style->menu.selector);
    }
};

TEST_F(StyleTest, LoadPointsAtTheThemeNamedInTheSettings)
{
    loadDatabase();
    chooseTheme("Night");
    expectStyleOf(database->getTheme("Night"));
    EXPECT_EQ("* ", style->menu.selector.toAnsiString());
    EXPECT_EQ(sf::Color::Green, style->credits->colour);

    chooseTheme("Plain");
    const DataTheme* plain = database->getTheme("Plain");
    expectStyleOf(plain);
    EXPECT_EQ("> ", style->menu.selector.toAnsiString());
    ASSERT_NE(nullptr, plain->blip);
    EXPECT_EQ(plain->blip->buffer, style->menu.blip);
    EXPECT_EQ(plain->pick->buffer, style->menu.pick);
    EXPECT_EQ(nullptr, style->menu.back) << "a theme sound that names no record gives no buffer";
}

TEST_F(StyleTest, AnUnknownOrMissingThemeNameFallsBackToTheFirstTheme)
{
    loadDatabase();
    struct Case {
        const char* name;
        const char* lookup;
        const char* fallback;
    };
    const Case cases[] = {
        {"Nowhere", "Object 'Nowhere' is not found", "Theme 'Nowhere' is not found, using 'Plain'"},
        {"night",   "Object 'night' is not found",   "Theme 'night' is not found, using 'Plain'"  },
        {nullptr,   "Attempt to get NULL object",    "Theme '' is not found, using 'Plain'"       },
    };
    for (const Case& c : cases) {
        // Starting from a valid theme each time makes the fallback show, and the lookup count is
        // taken after that so only the failing lookup adds one.
        chooseTheme("Night");
        const int lookups = countLines("ERR", c.lookup);
        if (c.name != nullptr) {
            chooseTheme(c.name);
        } else {
            // Removing the key, rather than naming a theme, takes the path where the name is null.
            json_object_del(json_object_get(settings->node, "Game"), "Theme");
            style->load();
        }
        expectStyleOf(database->getTheme("Plain"));
        EXPECT_EQ(lookups + 1, countLines("ERR", c.lookup)) << c.lookup;
        EXPECT_EQ(1, countLines("ERR", c.fallback)) << c.fallback;
    }
}

TEST_F(StyleTest, WithoutAnyThemeEveryPointerIsNull)
{
    loadDatabase();
    chooseTheme("Night");
    // With Data.UI.Theme dropped and the database reloaded, there is no theme at all to fall back
    // to.
    json_object_del(json_object_get(json_object_get(dataStore->data, "Data"), "UI"), "Theme");
    loadDatabase();
    style->load();
    EXPECT_EQ(nullptr, style->credits);
    EXPECT_EQ(nullptr, style->cutscene);
    EXPECT_EQ(nullptr, style->arcade);
    EXPECT_EQ(nullptr, style->menu.text);
    EXPECT_EQ(nullptr, style->menu.box);
    EXPECT_EQ(nullptr, style->menu.blip);
    EXPECT_TRUE(style->menu.selector.isEmpty());
    EXPECT_EQ(1, countLines("ERR", "There is no theme to use"));
}

} // namespace
} // namespace zev
