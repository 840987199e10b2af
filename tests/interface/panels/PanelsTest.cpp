// The statistics page, the message box and the level select on the shipped
// data, drawn on the interface layer.
#include "core/content/DataItem.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/media/AnimatedSprite.h"
#include "core/media/Picture.h"
#include "core/media/RectangleShape.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/text/TextBlock.h"
#include "core/text/TextFormat.h"
#include "core/text/TextPair.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/panels/PanelLevels.h"
#include "interface/panels/PanelMessage.h"
#include "interface/panels/PanelStats.h"
#include "interface/panels/StatsItemIcon.h"
#include "support/InterfaceFixture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

using namespace zev;

namespace {

// Converts each line's caption to ANSI text for comparison with plain strings.
std::vector<std::string> captions(const std::vector<TextPair*>& lines)
{
    std::vector<std::string> texts;
    for (const TextPair* line : lines) {
        texts.push_back(line->caption.toAnsiString());
    }
    return texts;
}

std::string token(const char* key)
{
    return language->getToken(key).toAnsiString();
}

class PanelsTest : public test::InterfaceFixture {
protected:
    // The flow's campaign, and no items but those a case makes.
    void layOutData() override
    {
        // The item file is emptied, so the database holds only the items that addItem adds.
        test::copyTree(ORBISCA_TEST_DIR "/fixtures/" + test::demoCampaign, "data/base");
        test::writeFile("data/base/json/item/campaign.json", "{}");
    }

    void TearDown() override
    {
        // Items made by the test, not by the database.
        for (DataItem* item : madeItems) {
            // Each made item was pushed onto the end of database->items, so popping once per made
            // item removes exactly those.
            database->items.pop_back();
            delete item;
        }
        madeItems.clear();
        InterfaceFixture::TearDown();
    }

    void addItem(const char* category, const char* flag)
    {
        // A Door-sheet item of the given category that is found once flag is set. The caller's
        // reference to the JSON is released after construction.
        json_t* value = json_pack("{s:s, s:s, s:s}", "Sheet", "Door", "Category", category, "Flag", flag);
        madeItems.push_back(new DataItem(value));
        database->items.push_back(madeItems.back());
        json_decref(value);
    }

    std::vector<DataItem*> madeItems;
};

TEST_F(PanelsTest, TheStatisticsPageHasThreeLinesInTrainingAndElevenElse)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    PanelStats stats;
    stats.refresh();
    ASSERT_EQ(stats.lines.size(), 11u);
    EXPECT_EQ(captions(stats.lines)[1], token("UI.Stats.CurrentMap"));
    EXPECT_EQ(captions(stats.lines)[5], "") << "an empty line before the money";
    EXPECT_EQ(captions(stats.lines)[PanelStats::firstCategoryLine + ITEM_FRESHENER], token("UI.Stats.Item.Freshener"));

    // In training the page shrinks to three lines: play time, items collected and deaths.
    progress->startTraining("Demo");
    stats.refresh();
    const std::vector<std::string> training = {token("UI.Stats.Playtime"), token("UI.Stats.Collected"),
                                               token("UI.Stats.Deaths")};
    EXPECT_EQ(captions(stats.lines), training);
}

TEST_F(PanelsTest, ItemIconsStandInTheirCategoryRowDarkUntilFound)
{
    addItem("key", "HasRedKey");
    addItem("game", "HasCartridge");
    addItem("key", "HasBlueKey");
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    PanelStats stats;
    ASSERT_EQ(stats.icons.size(), 3u);
    const float h = stats.lineHeight;
    // The icons' right-hand x is 150 + 500 − 20 = 630, and their row y is 10 − 5 + (category + 8)
    // × line height.
    const float right = 150.0f + 500.0f - 20.0f;
    EXPECT_EQ(stats.icons[0]->position, sf::Vector2f(right, 10.0f - 5.0f + (ITEM_KEY + 8) * h));
    EXPECT_EQ(stats.icons[1]->position, sf::Vector2f(right, 10.0f - 5.0f + (ITEM_GAME + 8) * h));
    // Icons of the same category line up leftwards, one line height apart, in the order they were
    // added.
    EXPECT_EQ(stats.icons[2]->position, sf::Vector2f(right - h, 10.0f - 5.0f + (ITEM_KEY + 8) * h))
        << "the second key one line height further left";
    stats.refresh();
    EXPECT_EQ(stats.icons[0]->sprite->shading, SHADING_DARK);
    progress->setFlag("HasRedKey");
    // Shading is read on refresh only, so setting a flag alone changes nothing.
    EXPECT_EQ(stats.icons[0]->sprite->shading, SHADING_DARK) << "until the page is refreshed";
    stats.refresh();
    EXPECT_EQ(stats.icons[0]->sprite->shading, SHADING_PLAIN);
    EXPECT_EQ(stats.icons[2]->sprite->shading, SHADING_DARK);
}

TEST_F(PanelsTest, AMessageBoxIsItsLinesAndAMarginAboveAndBelow)
{
    PanelMessage message(500.0f);
    const float h = message.margin;
    struct Case {
        const char* text;
        size_t lines;
    };
    // Each ^ breaks the text and adds an empty line: one ^ gives 3 lines and two give 5.
    const Case cases[] = {
        {"One line",       1},
        {"First ^ Second", 3},
        {"A ^ B ^ C",      5},
    };
    for (const Case& c : cases) {
        message.setText(c.text);
        EXPECT_EQ(message.text->lines.size(), c.lines) << c.text;
        // The frame is (lines + 2) margins tall; for example, 3 lines make 5 margins.
        EXPECT_EQ(message.frame->getRect().height, static_cast<float>(c.lines + 2) * h) << c.text;
    }
    message.setPosition(sf::Vector2f(150.0f, 100.0f));
    // The text is inset by one margin on both axes from the box's position.
    EXPECT_EQ(message.text->position, sf::Vector2f(150.0f + h, 100.0f + h));
}

class LevelsTest : public PanelsTest {
protected:
    static void recordPick(void* owner, json_t* payload)
    {
        LevelsTest* test = static_cast<LevelsTest*>(owner);
        // Sorted keys and compact output make the dumps match the expected strings exactly. The
        // buffer returned by json_dumps is freed once copied.
        char* text = json_dumps(payload, JSON_SORT_KEYS | JSON_COMPACT);
        test->picks.push_back(text);
        std::free(text);
    }

    std::vector<std::string> rows() const
    {
        std::vector<std::string> names;
        for (MenuItem* row : panel->menu->current->children) {
            names.push_back(row->name);
        }
        return names;
    }

    void SetUp() override
    {
        PanelsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // A new easy game is loaded before the panel is built.
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        panel = std::make_unique<PanelLevels>(this, recordPick);
    }

    void TearDown() override
    {
        panel.reset();
        PanelsTest::TearDown();
    }

    std::unique_ptr<PanelLevels> panel;
    std::vector<std::string> picks;
};

TEST_F(LevelsTest, OpeningShowsTheFirstMapAndBackEmptiesThePage)
{
    panel->open(MODE_NAVIGATION);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Game.Map.Demo.Name", "Game.Map.Final.Name", "UI.Menu.Misc.Back"}));
    ASSERT_NE(panel->highlighted, nullptr);
    EXPECT_STREQ(panel->highlighted->name, "Demo");
    EXPECT_EQ(panel->description->content, language->getToken("Game.Map.Demo.Description"));
    // The preview's fixed top-left position, the same as the one the world test reads pixels at.
    EXPECT_EQ(panel->highlighted->preview->sprite->getPosition(), sf::Vector2f(345.0f, 225.0f));
    EXPECT_TRUE(panel->lines.empty()) << "navigation shows no statistics";

    // Selecting Back clears the highlight, and accepting it closes the page.
    panel->menu->select(2);
    EXPECT_EQ(panel->highlighted, nullptr);
    panel->menu->current->children[2]->onAccept();
    EXPECT_FALSE(panel->isOpen());

    panel->open(MODE_NAVIGATION);
    panel->menu->current->children[1]->onAccept();
    // A pick sends the map and mode to the owner's callback with the this pointer given at
    // construction.
    EXPECT_EQ(picks, std::vector<std::string>{R"({"Map":"Final","Mode":"navigation"})"});
    EXPECT_TRUE(panel->isOpen()) << "a pick leaves closing to the owner";
}

TEST_F(LevelsTest, AnEmptyListGivesTheBackRowAlone)
{
    panel->open(MODE_DREAM);
    // Dream mode lists no maps on this data, so only Back remains and nothing is highlighted.
    EXPECT_EQ(rows(), std::vector<std::string>{"UI.Menu.Misc.Back"});
    EXPECT_EQ(panel->highlighted, nullptr);
}

TEST_F(LevelsTest, StatisticsFollowTheMode)
{
    panel->open(MODE_TRAINING);
    ASSERT_NE(panel->highlighted, nullptr);
    EXPECT_TRUE(panel->lines.empty()) << "no best time, no board, no rank";
    // showLevel rebuilds the lines: after a best time is submitted, training shows that one line.
    records->submitTime("Demo", 83.25f);
    panel->showLevel();
    ASSERT_EQ(panel->lines.size(), 1u);
    EXPECT_EQ(panel->lines[0]->caption, language->getToken("UI.Stats.Best"));
    EXPECT_EQ(panel->lines[0]->value, formatTime(83.25f));

    panel->open(MODE_REPLAY);
    EXPECT_EQ(panel->highlighted, nullptr) << "no map finished yet";
    // Forced, because replay offers no map before one has been finished.
    panel->highlighted = database->getMap("Demo");
    panel->showLevel();
    ASSERT_EQ(panel->lines.size(), 1u);
    EXPECT_EQ(panel->lines[0]->caption, language->getToken("UI.Stats.Collected"));
    EXPECT_EQ(panel->lines[0]->value, progress->itemsTextOf("Demo"));
}

TEST_F(LevelsTest, AHighlightReadsTheMapNameBetweenItsDots)
{
    panel->open(MODE_NAVIGATION);
    const std::string longName(300, 'x');
    struct Case {
        std::string row;
        const char* map;
    };
    // The name is read between "Game.Map." and ".Name". An empty name, a row of another form, or a
    // 300-character name gives no highlight.
    const Case cases[] = {
        {"Game.Map.Final.Name",            "Final"},
        {"UI.Menu.Misc.Back",              nullptr},
        {"Game.Map..Name",                 nullptr},
        {"Game.Map." + longName + ".Name", nullptr}, // read no further than a name holds
    };
    for (const Case& c : cases) {
        // A free function taking the panel and the row name, the way a menu highlight calls it.
        levelsOnHighlight(panel.get(), c.row.c_str());
        if (c.map == nullptr) {
            EXPECT_EQ(panel->highlighted, nullptr) << c.row;
        } else {
            ASSERT_NE(panel->highlighted, nullptr) << c.row;
            EXPECT_STREQ(panel->highlighted->name, c.map);
        }
    }
}

} // namespace
