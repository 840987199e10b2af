/*
 * Tests how Language finds translated texts by dotted key in a content tree read from
 * language.json. It also checks which ERR lines each failed lookup logs. The fixture starts
 * services in a fixed order, and each test then calls loadTokens before reading tokens with
 * getToken or getTokenf. The last test drives the store language from a ScriptedStore and rebuilds
 * the Steam service for each case.
 */
#include "core/text/Language.h"

#include "core/app/Settings.h"
#include "core/progress/Steam.h"
#include "support/ContentTree.h"
#include "support/ScriptedStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace zev {
namespace {

// The log starts after the store client's line, with the tree.
class LanguageTest : public test::ContentTree {
protected:
    void SetUp() override
    {
        ContentTree::SetUp();
        // Steam starts before the tree is loaded, and Settings and Language start after it, so
        // those two read the tree that useTree installed.
        services.start(test::only({test::SERVICE_STEAM}));
        useTree("language.json");
        services.start(test::only({test::SERVICE_SETTINGS, test::SERVICE_LANGUAGE}));
    }

    static std::string text(const sf::String& string) { return string.toAnsiString(); }

    // Outlives the services, so the store client shuts down through it.
    std::unique_ptr<test::ScriptedStore> store;
};

TEST_F(LanguageTest, TokensAreFoundByDottedKeyAndOnlyTextsTranslate)
{
    language->loadTokens();
    struct Case {
        const char* key;
        const char* text;
        const char* message;
    };
    // An object or a number logs "is not string". A key missing from the tree, or a path that runs
    // on past a text, logs "is not found". Either way the lookup returns empty text.
    const Case cases[] = {
        {"UI.Menu.Misc.Off",        "Off",       nullptr                                                },
        {"Game.Map.Start.Name",     "The Start", nullptr                                                },
        {"UI.Menu.Misc",            "",          "Language token 'UI.Menu.Misc' is not string"          },
        {"UI.Count",                "",          "Language token 'UI.Count' is not string"              },
        {"UI.Menu.Misc.On",         "",          "Language token 'UI.Menu.Misc.On' is not found"        },
        {"UI.Menu.Misc.Off.Deeper", "",          "Language token 'UI.Menu.Misc.Off.Deeper' is not found"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, text(language->getToken(c.key))) << c.key;
        if (c.message != nullptr) {
            EXPECT_EQ(1, countLines("ERR", c.message)) << c.key;
        }
    }
    // Four lines in all, one for each failing row of the table.
    EXPECT_EQ(4, problemLines());
}

TEST_F(LanguageTest, TextsAreDecodedFromUtf8)
{
    language->loadTokens();
    const sf::String greeting = language->getToken("UI.Greeting");
    // Five decoded characters: each two-byte UTF-8 sequence becomes a single character.
    ASSERT_EQ(5u, greeting.getSize());
    EXPECT_EQ(0xFCu, greeting[2]) << "u with diaeresis is one character";
    EXPECT_EQ(0xDFu, greeting[3]);
}

TEST_F(LanguageTest, EveryLookupOfAMissingTokenCostsOneLine)
{
    language->loadTokens();
    // A failed lookup is not remembered, so each repeat logs again: three lookups give three
    // lines.
    for (int frame = 0; frame < 3; ++frame) {
        language->getToken("UI.Missing");
    }
    EXPECT_EQ(3, countLines("ERR", "Language token 'UI.Missing' is not found"));
    EXPECT_EQ(3, problemLines());
}

TEST_F(LanguageTest, WithoutTokensEveryLookupIsNotFound)
{
    // Before loading, and after loading a language that has no translation.
    EXPECT_EQ("", text(language->getToken("UI.Menu.Misc.Off")));
    // Klingon has no translation, so loading leaves tokens null rather than keeping the earlier
    // set.
    json_object_set_branch(settings->node, "Game.Language", json_string("klingon"));
    language->loadTokens();
    EXPECT_EQ(nullptr, language->tokens);
    EXPECT_EQ("", text(language->getToken("UI.Menu.Misc.Off")));
    EXPECT_EQ("", text(language->getToken(nullptr)));
    // No language at all must not find a translation that happens to be named "Tokens".
    set("Translation.Tokens.Tokens.UI.Menu.Misc.Off", json_string("wrong"));
    // Deleting the Language key leaves the setting with no language at all.
    json_object_del(json_object_get(settings->node, "Game"), "Language");
    language->loadTokens();
    EXPECT_EQ(nullptr, language->tokens);
    EXPECT_EQ(2, countLines("ERR", "Language token 'UI.Menu.Misc.Off' is not found"));
    EXPECT_EQ(3, problemLines()) << "one line a lookup, nothing from the tree helpers";
}

TEST_F(LanguageTest, LoadingFollowsTheLanguageSetting)
{
    language->loadTokens();
    EXPECT_EQ("Off", text(language->getToken("UI.Menu.Misc.Off")));
    json_object_set_branch(settings->node, "Game.Language", json_string("german"));
    language->loadTokens();
    EXPECT_EQ("Aus", text(language->getToken("UI.Menu.Misc.Off")));
}

TEST_F(LanguageTest, FormattedKeysAreCutAt263Bytes)
{
    language->loadTokens();
    EXPECT_EQ("The Start", text(language->getTokenf("Game.Map.%s.Name", "Start")));

    // "A." and 261 letters make 263 bytes: the longest key that is used.
    const std::string name(261, 'x');
    // The key is "A." followed by 261 letters, which is 263 bytes.
    json_object_set_branch(language->tokens, ("A." + name).c_str(), json_string("cut"));
    const std::string longer = name + "yyyy";
    // The formatted key is 267 bytes: "A." plus 261 x's plus "yyyy". It is cut to 263 bytes, which
    // drops the y's and leaves exactly the stored key.
    EXPECT_EQ("cut", text(language->getTokenf("A.%s", longer.c_str())));
    EXPECT_EQ(0, problemLines());
}

TEST_F(LanguageTest, TheStoreLanguageIsTakenOnlyOnAFirstStartWithItsTranslation)
{
    struct Case {
        const char* what;
        bool running;
        bool firstRun;
        const char* storeLanguage;
        const char* expected;
    };
    const Case cases[] = {
        {"a store whose client is not running",    false, true,  "german", "english"},
        {"a first start with a translation",       true,  true,  "german", "german" },
        {"a later start",                          true,  false, "german", "english"},
        {"a store language without a translation", true,  true,  "french", "english"},
    };
    store = std::make_unique<test::ScriptedStore>();
    for (const Case& c : cases) {
        // Every case starts from english, so only pickStoreLanguage can change the result.
        json_object_set_branch(settings->node, "Game.Language", json_string("english"));
        // With no settings.json the start counts as the first. Writing "{}" makes it a later
        // start.
        std::remove("settings.json");
        if (!c.firstRun) {
            test::writeFile("settings.json", "{}");
        }
        store->running = c.running;
        store->language = c.storeLanguage;
        // Rebuilding the Steam service makes it read the new running flag and store language.
        services.rebuild(test::SERVICE_STEAM);
        language->pickStoreLanguage();
        EXPECT_STREQ(c.expected, settings->language()) << c.what;
    }
}

} // namespace
} // namespace zev
