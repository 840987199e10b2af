// The main menu state inside the running game: what it offers by what is
// saved and achieved, its pages, its layout.
#include "interface/states/StateMenu.h"

#include "arcade/Arcade.h"
#include "core/app/Style.h"
#include "core/content/DataMap.h"
#include "core/progress/ArcadeIds.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/MenuStyle.h"
#include "core/text/TextDrawing.h"
#include "core/util/JsonTree.h"
#include "interface/panels/PanelAchievements.h"
#include "interface/panels/PanelCabinet.h"
#include "interface/panels/PanelLeaderboards.h"
#include "interface/panels/PanelLevels.h"
#include "support/InterfaceFixture.h"
#include "support/MainMenuRig.h"
#include "support/MenuData.h"
#include "support/PlayerFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zev;
using test::brightPixels;

namespace {

// The save that the saved-game cases write to save.json. Its "Default": false is what makes
// progress->isDefaultCache() false once the menu starts.
const char* const savedGame =
    R"({"Default": false, "Current": {"Map": "Demo", "Mode": "dream"}, "Difficulty": "hard"})";
// Records with the Easy achievement unlocked. This is the "finished" condition that adds the
// Training and Arcade rows to the Play folder.
const char* const finishedCampaign = R"({"Achievement": {"Easy": true}})";

using test::Tokens;

// Every test in this fixture runs with the demo campaign as its only overlay. That is why "Demo"
// is the map a new game or Training starts on.
class StateMenuTest : public test::MainMenuRig {
protected:
    StateMenuTest() { overlays = {test::demoCampaign}; }
};

} // namespace

// The root's first row depends on the files. With nothing saved and nothing finished it is Start
// itself, and no Play folder exists. Otherwise it is the Play folder, where Continue appears only
// with a save, and Training and Arcade appear only with the Easy achievement.
TEST_F(StateMenuTest, WhatIsSavedAndAchievedDecidesThePlayRows)
{
    struct Case {
        bool saved;
        bool finished;
        Tokens root;
        Tokens play;
    };
    // The four rows after the first, which are the same in every case.
    const Tokens after = {"UI.Menu.Options.Name", "UI.Menu.Main.Records", "UI.Menu.Main.Credits", "UI.Menu.Misc.Exit"};
    // For example, rootWith("UI.Menu.Play.Start") gives Start, Options, Records, Credits, Exit:
    // five rows, with Exit last.
    const auto rootWith = [&](const char* first) {
        Tokens root = {first};
        root.insert(root.end(), after.begin(), after.end());
        return root;
    };
    const Case cases[] = {
        {false, false, rootWith("UI.Menu.Play.Start"), {}                                           },
        {true,
         false,        rootWith("UI.Menu.Play.Name"),
         {"UI.Menu.Play.Continue", "UI.Menu.Play.Start", "UI.Menu.Misc.Back"}                       },
        {false,
         true,         rootWith("UI.Menu.Play.Name"),
         {"UI.Menu.Play.Start", "UI.Menu.Play.Training", "UI.Menu.Play.Arcade", "UI.Menu.Misc.Back"}},
        {true,
         true,         rootWith("UI.Menu.Play.Name"),
         {"UI.Menu.Play.Continue", "UI.Menu.Play.Start", "UI.Menu.Play.Training", "UI.Menu.Play.Arcade",
          "UI.Menu.Misc.Back"}                                                                      },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved ? "saved" : "nothing saved") + ", " +
                     (c.finished ? "finished" : "not finished"));
        // The menu is stopped and the three files are removed before each case, so nothing written
        // for one case is read by the next.
        stop();
        std::remove("checksum.json");
        std::remove("save.json");
        std::remove("records.json");
        if (c.saved) {
            test::writeGuardedFile("save.json", savedGame);
        }
        if (c.finished) {
            test::writeGuardedFile("records.json", finishedCampaign);
        }
        // startMenu reports false when the window could not take the focus. The skip keeps such a
        // run from failing on focus alone.
        if (!startMenu()) {
            GTEST_SKIP() << "the window did not get the focus";
        }
        EXPECT_EQ(progress->isDefaultCache(), !c.saved);
        EXPECT_EQ(records->isUnlocked(ACHIEVEMENT_EASY), c.finished);
        const Menu* menu = state->menu;
        EXPECT_EQ(tokens(menu->root), c.root);
        EXPECT_EQ(menu->current, menu->root);
        EXPECT_EQ(menu->selected, 0);
        // The root's back target is its last child, the Exit row. Pressing Menu at the root
        // therefore means Exit.
        EXPECT_EQ(menu->root->back, menu->root->children.back()) << "Menu at the root is Exit";
        // The first case has no Play folder to look up, so its empty expectation skips the check.
        if (!c.play.empty()) {
            EXPECT_EQ(tokens(folder("UI.Menu.Play.Name")), c.play);
        }
        // Start and Records open the same folders whatever is saved or achieved.
        EXPECT_EQ(tokens(folder("UI.Menu.Play.Start")),
                  (Tokens{"UI.Menu.Play.Easy", "UI.Menu.Play.Normal", "UI.Menu.Play.Hard", "UI.Menu.Misc.Back"}));
        EXPECT_EQ(tokens(folder("UI.Menu.Main.Records")),
                  (Tokens{"UI.Menu.Main.Achievements", "UI.Menu.Main.Leaderboards", "UI.Menu.Main.Highscores",
                          "UI.Menu.Misc.Back"}));
        EXPECT_EQ(state->page, PAGE_MAIN);
    }
}

// Each records row opens its page, which takes the clicks while open. Closing the page returns the
// same folder with the same row selected, and the state is not left.
TEST_F(StateMenuTest, EachRecordsPageTakesTheEventsAndGivesBackTheMenuAsItWas)
{
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    Menu* menu = state->menu;
    struct Case {
        const char* row;
        int page;
        bool highscores;
    };
    const Case cases[] = {
        {"UI.Menu.Main.Achievements", PAGE_ACHIEVEMENTS, false},
        {"UI.Menu.Main.Leaderboards", PAGE_LEADERBOARDS, false},
        {"UI.Menu.Main.Highscores",   PAGE_LEADERBOARDS, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Walks into the Records folder and selects the given row. The selection is kept so the
        // restored menu can be compared with it.
        highlight("UI.Menu.Main.Records", c.row);
        const int selected = menu->selected;
        press(test::holdJump);
        ASSERT_EQ(state->page, c.page);
        // Leaderboards and Highscores share one page and differ only by its highscores flag: six
        // boards against three.
        if (c.page == PAGE_LEADERBOARDS) {
            EXPECT_TRUE(state->leaderboards->isOpen());
            EXPECT_EQ(state->leaderboards->highscores, c.highscores);
            EXPECT_EQ(state->leaderboards->boards.size(), c.highscores ? 6u : 3u);
        } else {
            EXPECT_TRUE(state->achievements->isOpen());
        }
        // A click on the row under the page reaches the page, not the menu.
        send(clickRow(menu->selected == 0 ? 1 : 0));
        EXPECT_EQ(menu->selected, selected);
        EXPECT_EQ(state->page, c.page);

        // The page closes in the same frame that Menu is held.
        frame(test::holdMenu);
        EXPECT_EQ(state->page, PAGE_MAIN) << "back in the frame the page closed";
        // An empty frame afterwards shows that the Menu press did not also step out of Records or
        // change the state.
        frame();
        EXPECT_EQ(menu->current, folder("UI.Menu.Main.Records")) << "the folder is kept";
        EXPECT_EQ(menu->selected, selected);
        EXPECT_EQ(application->getCurrentState(), STATE_MENU) << "the Menu that closed the page went no further";
    }
}

// Snake's high score of 12 is the only one in the records. The cabinet lists only games with a
// high score, so Snake is its one game.
TEST_F(StateMenuTest, TheArcadeRowHostsTheCabinetUntilItsGameQuits)
{
    stop();
    test::writeGuardedFile("records.json", R"({"Achievement": {"Easy": true}, "Highscore": {"Snake": 12}})");
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    highlight("UI.Menu.Play.Name", "UI.Menu.Play.Arcade");
    press(test::holdJump);
    ASSERT_EQ(state->page, PAGE_CABINET);
    ASSERT_TRUE(state->cabinet->isOpen());
    EXPECT_EQ(state->cabinet->games, std::vector<int>{ARCADE_SNAKE}) << "the games with a high score";
    EXPECT_EQ(state->cabinet->current->state, ARCADE_TITLE);

    // The cabinet takes no events: a click on the menu's rows does nothing.
    const int selected = state->menu->selected;
    // Row 0 differs from the Arcade row, so the selection moving would show the click had reached
    // the menu.
    send(clickRow(0));
    EXPECT_EQ(state->menu->selected, selected);
    EXPECT_EQ(state->page, PAGE_CABINET);

    // Jump starts the game from its title. The page stays the cabinet while the game plays.
    press(test::holdJump);
    EXPECT_EQ(state->cabinet->current->state, ARCADE_PLAYING) << "the controls drive the game";
    EXPECT_EQ(state->page, PAGE_CABINET);
    // Menu ends the game, then quits it from the title.
    for (int i = 0; i < 10 && state->page == PAGE_CABINET; ++i) {
        press(test::holdMenu);
    }
    EXPECT_FALSE(state->cabinet->isOpen());
    EXPECT_EQ(state->page, PAGE_MAIN);
    // Leaving the cabinet returns to the Play folder with the Arcade row still selected.
    EXPECT_EQ(state->menu->current, folder("UI.Menu.Play.Name"));
    EXPECT_EQ(state->menu->selected, selected);
}

// Uses the flat theme and a 200×60 logo of one colour, so each drawn pixel can be checked exactly.
TEST_F(StateMenuTest, TheLogoAndTheMenuBoxStandWhereTheyShould)
{
    stop();
    test::addFlatTheme();
    test::writeFile("settings.json", R"({"Window": {"FrameRate": 0}, "Game": {"Theme": "Flat"}})");
    const sf::Color logoColour(250, 0, 250, 255);
    test::writeFlatPicture("gfx/ui/logo.png", 200, 60, logoColour);
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    frame();
    sf::Image pixels = interfacePixels();
    // The logo fills rows 100 to 159, which is 60 rows. On an 800-wide window it is centred, so
    // its columns run from 300 to 499: column 300 is the first and 299 is outside.
    EXPECT_EQ(pixels.getPixel(400, 100), logoColour) << "the logo's top row";
    EXPECT_EQ(pixels.getPixel(400, 159), logoColour);
    EXPECT_NE(pixels.getPixel(400, 99), logoColour);
    EXPECT_NE(pixels.getPixel(400, 160), logoColour);
    EXPECT_EQ(pixels.getPixel(300, 130), logoColour);
    EXPECT_NE(pixels.getPixel(299, 130), logoColour);

    // The box from (150, 290) to (650, 590), its outline outside it.
    for (const sf::Vector2u& inside :
         {sf::Vector2u(151, 291), sf::Vector2u(648, 291), sf::Vector2u(151, 588), sf::Vector2u(648, 588)}) {
        EXPECT_EQ(pixels.getPixel(inside.x, inside.y), test::flatBoxFill) << inside.x << ", " << inside.y;
    }
    // The outline lies one pixel outside each edge of the box: x 149 and 650, y 289 and 590.
    for (const sf::Vector2u& edge :
         {sf::Vector2u(149, 400), sf::Vector2u(650, 400), sf::Vector2u(400, 289), sf::Vector2u(400, 590)}) {
        EXPECT_EQ(pixels.getPixel(edge.x, edge.y), test::flatBoxBorder) << edge.x << ", " << edge.y;
    }
    // Transparent pixels at 146 and 653 show that the outline is at most three pixels wide.
    EXPECT_EQ(pixels.getPixel(146, 400).a, 0);
    EXPECT_EQ(pixels.getPixel(653, 400).a, 0);

    // The selector stands in the strip before the labels, on the highlighted row only.
    const Menu* menu = state->menu;
    // Counts bright pixels in the indent strip of a row, from contentLeft, indent wide and one row
    // tall. This is where the selector is drawn.
    const auto strip = [&](const sf::Image& image, int index) {
        return brightPixels(image,
                            sf::IntRect(static_cast<int>(menu->contentLeft()), static_cast<int>(menu->rowY(index)),
                                        static_cast<int>(menu->indent), static_cast<int>(menu->rowHeight)));
    };
    // The selector is on row 0 only. After Down it is on row 1 only.
    EXPECT_GT(strip(pixels, 0), 10);
    EXPECT_EQ(strip(pixels, 1), 0);
    press(test::holdDown);
    pixels = interfacePixels();
    EXPECT_EQ(strip(pixels, 0), 0);
    EXPECT_GT(strip(pixels, 1), 10);
}

// The records pages stand over the logo: neither it nor the stars show through their fill.
TEST_F(StateMenuTest, TheRecordsPagesCoverTheLogoWithAnOpaqueFill)
{
    // Runs with the shipped theme and a solid logo. Any logo colour seen through a page would mean
    // the page's fill is not covering it.
    stop();
    const sf::Color logoColour(250, 0, 250, 255);
    test::writeFlatPicture("gfx/ui/logo.png", 200, 60, logoColour);
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    ASSERT_NE(style->page, nullptr);
    const sf::Color fill = style->page->fill;
    highlight("UI.Menu.Main.Records", "UI.Menu.Main.Achievements");
    press(test::holdJump);
    ASSERT_EQ(state->page, PAGE_ACHIEVEMENTS);
    // Between the first row's description and the second row's name, over the logo.
    EXPECT_EQ(interfacePixels().getPixel(450, 140), fill);
    press(test::holdMenu);

    highlight("UI.Menu.Main.Records", "UI.Menu.Main.Leaderboards");
    press(test::holdJump);
    ASSERT_EQ(state->page, PAGE_LEADERBOARDS);
    const PanelLeaderboards* page = state->leaderboards;
    // Low in the board list, below its three titles.
    const sf::Vector2f empty = page->position + sf::Vector2f(290.0f, 14.0f * page->lineHeight);
    EXPECT_EQ(interfacePixels().getPixel(static_cast<unsigned>(empty.x), static_cast<unsigned>(empty.y)), fill);
    // The fill's alpha is 255. Matching it exactly therefore means nothing behind the page was
    // blended in.
    EXPECT_EQ(fill.a, 255);
}

// The rewritten ui.json has no Logo entry and both theme files are removed. This leaves the state
// with no logo and the menu with no text style.
TEST_F(StateMenuTest, WithoutALogoOrAThemeTheMenuRunsAndDrawsNoText)
{
    stop();
    test::writeFile("data/base/json/sprite/ui.json", R"({"Icon": "gfx/ui/icon.png", "Cabinet": "gfx/ui/cabinet.png"})");
    std::remove("data/base/json/theme/midnight.json");
    std::remove("data/base/json/theme/sunrise.json");
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    EXPECT_EQ(state->logo, nullptr);
    // The missing logo is reported in the log as an error rather than stopping the state.
    EXPECT_NE(test::readFile("log.txt").find("[ ERR  ]: Object 'Logo' is not found"), std::string::npos);
    EXPECT_EQ(style->menu.text, nullptr);
    frame();
    // With no text style, not one bright pixel appears anywhere in the 800×600 window.
    EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(0, 0, 800, 600)), 0);

    // Every page opens, runs and closes without a theme.
    highlight("UI.Menu.Main.Records", "UI.Menu.Main.Achievements");
    press(test::holdJump);
    EXPECT_EQ(state->page, PAGE_ACHIEVEMENTS);
    press(test::holdDown);
    // The down press runs the achievements page. The rectangle where its names would be stays
    // dark.
    EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(132, 70, 600, 480)), 0) << "no names";
    press(test::holdMenu);
    highlight("UI.Menu.Main.Records", "UI.Menu.Main.Leaderboards");
    press(test::holdJump);
    EXPECT_EQ(state->page, PAGE_LEADERBOARDS);
    EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(0, 0, 800, 600)), 0);
    press(test::holdMenu);
    EXPECT_EQ(state->page, PAGE_MAIN);
}

// The Easy achievement is set directly in the records' JSON while the menu is open. Only after
// leaving and re-entering does the root change from Start to the Play folder.
TEST_F(StateMenuTest, TheMenuIsBuiltAnewAtEachEntry)
{
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    EXPECT_EQ(tokens(state->menu->root)[0], "UI.Menu.Play.Start");
    json_object_set_new(records->achievements, "Easy", json_true());
    enter(STATE_CREDITS);
    enter(STATE_MENU);
    // The state is read again after re-entry, because the checks below go through it.
    state = current<StateMenu>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(tokens(state->menu->root)[0], "UI.Menu.Play.Name");
    EXPECT_EQ(tokens(folder("UI.Menu.Play.Name")),
              (Tokens{"UI.Menu.Play.Start", "UI.Menu.Play.Training", "UI.Menu.Play.Arcade", "UI.Menu.Misc.Back"}));
}

TEST_F(StateMenuTest, MenuAtTheRootEndsTheGameAndCreditsOpensTheCredits)
{
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    // Credits is a row of the root, reached by the Main folder name.
    highlight("UI.Menu.Main.Name", "UI.Menu.Main.Credits");
    press(test::holdJump);
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS);
    enter(STATE_MENU);
    frame();
    state = current<StateMenu>();
    ASSERT_NE(state, nullptr);
    // Options is highlighted before Menu is pressed. Menu at the root still ends the game, so the
    // highlighted row has no effect.
    highlight("UI.Menu.Main.Name", "UI.Menu.Options.Name");
    press(test::holdMenu);
    EXPECT_EQ(application->getCurrentState(), STATE_END) << "Menu at the root is Exit, whatever is highlighted";
    EXPECT_FALSE(application->isOpen());
}

// Continue loads the saved game and leaves save.json as it was. Start with Normal begins the
// campaign again and rewrites save.json from scratch.
TEST_F(StateMenuTest, ContinueLoadsTheSaveAndAStartRowBeginsAfresh)
{
    stop();
    test::writeGuardedFile("save.json", R"({"Default": false, "Current": {"Map": "Demo", "Mode": "dream"},
        "Difficulty": "hard", "Flags": {"HasMoney": true}, "Stats": {"Deaths": 5}})");
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    // A member of save.json as JSON text; empty when missing.
    const auto savedFile = [](const char* path) {
        json_t* file = json_load_file("save.json", 0, nullptr);
        char* dumped = json_dumps(json_object_get_branch(file, path), JSON_ENCODE_ANY);
        const std::string text = dumped != nullptr ? dumped : "";
        std::free(dumped);
        json_decref(file);
        return text;
    };
    highlight("UI.Menu.Play.Name", "UI.Menu.Play.Continue");
    // The choice takes effect in this frame. The switch to the game state comes only with the next
    // frame.
    frame(test::holdJump);
    EXPECT_EQ(progress->difficulty, DIFFICULTY_HARD);
    EXPECT_EQ(progress->deaths, 5);
    EXPECT_EQ(savedFile("Difficulty"), "\"hard\"") << "the saved game goes on";
    EXPECT_EQ(savedFile("Flags.HasMoney"), "true");
    EXPECT_EQ(savedFile("Stats.Deaths"), "5");
    frame();
    EXPECT_EQ(application->getCurrentState(), STATE_GAME);

    enter(STATE_MENU);
    frame();
    state = current<StateMenu>();
    ASSERT_NE(state, nullptr);
    // A new game at Normal: the map is the campaign's first, deaths are zero, and the save's Flags
    // are dropped from the file.
    highlight("UI.Menu.Play.Start", "UI.Menu.Play.Normal");
    frame(test::holdJump);
    EXPECT_EQ(progress->difficulty, DIFFICULTY_NORMAL);
    EXPECT_STREQ(progress->map->name, "Demo") << "the campaign's start";
    EXPECT_EQ(progress->deaths, 0);
    EXPECT_EQ(savedFile("Difficulty"), "\"normal\"") << "the old save is gone, unasked";
    EXPECT_EQ(savedFile("Flags.HasMoney"), "");
    EXPECT_EQ(savedFile("Stats.Deaths"), "0");
    frame();
    EXPECT_EQ(application->getCurrentState(), STATE_GAME);
}

// Training opens the levels page and starts the chosen map at Easy. It never writes save.json,
// which is compared byte for byte at the end.
TEST_F(StateMenuTest, TrainingPicksAMapOnAPrivateSaveAndLeavesSaveJsonAlone)
{
    stop();
    test::writeGuardedFile("save.json", savedGame);
    test::writeGuardedFile("records.json", finishedCampaign);
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    // The text before Training, kept for the comparison at the end.
    const std::string saved = test::readFile("save.json");
    highlight("UI.Menu.Play.Name", "UI.Menu.Play.Training");
    const int trainingRow = state->menu->selected;
    press(test::holdJump);
    ASSERT_EQ(state->page, PAGE_LEVELS);
    ASSERT_TRUE(state->levels->isOpen());
    EXPECT_EQ(state->levels->mode, MODE_TRAINING);
    ASSERT_NE(state->levels->highlighted, nullptr) << "the first map shown at once";
    EXPECT_STREQ(state->levels->highlighted->name, "Demo");

    // The page takes the controls and the events; Menu gives the menu back as it was.
    press(test::holdDown);
    ASSERT_NE(state->levels->highlighted, nullptr);
    EXPECT_STREQ(state->levels->highlighted->name, "Final");
    EXPECT_EQ(state->menu->selected, trainingRow);
    frame(test::holdMenu);
    EXPECT_EQ(state->page, PAGE_MAIN);
    EXPECT_EQ(state->menu->current, folder("UI.Menu.Play.Name"));
    EXPECT_EQ(state->menu->selected, trainingRow);
    frame();

    // Training is still selected, so Jump reopens the levels page. The next Jump starts its first
    // map, Demo.
    press(test::holdJump);
    ASSERT_EQ(state->page, PAGE_LEVELS);
    frame(test::holdJump);
    EXPECT_EQ(progress->mode, MODE_TRAINING);
    EXPECT_STREQ(progress->map->name, "Demo");
    // The run is Easy even though the save says hard.
    EXPECT_EQ(progress->difficulty, DIFFICULTY_EASY) << "whatever the save's difficulty";
    // The switch to the game state is checked only after 120 frames.
    frames(120);
    EXPECT_EQ(application->getCurrentState(), STATE_GAME);
    EXPECT_EQ(test::readFile("save.json"), saved);
}
