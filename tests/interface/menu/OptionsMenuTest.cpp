// The options tree of the main menu inside the running game: its rows, what
// each change does at once, and what the next start finds.
#include "interface/menu/OptionsMenu.h"

#include "core/app/RenderLayer.h"
#include "core/app/Settings.h"
#include "core/app/Style.h"
#include "core/media/MusicPlayer.h"
#include "core/media/RectangleShape.h"
#include "core/progress/Progress.h"
#include "core/text/Choice.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextPair.h"
#include "core/util/JsonTree.h"
#include "interface/menu/MenuItemCheckbox.h"
#include "interface/menu/MenuItemList.h"
#include "interface/menu/MenuItemSlider.h"
#include "interface/panels/AchievementPopup.h"
#include "interface/panels/PanelLevels.h"
#include "interface/panels/PanelStats.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateGame.h"
#include "support/MainMenuRig.h"
#include "support/MenuData.h"

#include <gtest/gtest.h>

#include <string>

using namespace zev;
using test::Tokens;

namespace {

// Folder tokens shared by the walk and the tree checks; each names a submenu of the options
// folder, and the helpers find rows by these tokens.
const char* const gameFolder = "UI.Menu.Options.Game";
const char* const videoFolder = "UI.Menu.Options.Video";
const char* const audioFolder = "UI.Menu.Options.Audio";
// The label the added translation shows on the language row, held as UTF-8 bytes; the literal is
// split after the escapes because a following hex letter would otherwise join the escape.
const std::string frenchLabel =
    "Fran\xc3\xa7"
    "ais";
// Tokens of the added translation that the tests look for after switching: the main menu's name,
// the popup title, the first statistics line and the back row.
const std::string frenchTitle = "Menu principal";
const std::string frenchUnlock = "Succ\xc3\xa8s !";
const std::string frenchPlaytime = "Temps de jeu";
const std::string frenchBack = "Retour";

// What the walk starts from.
const char* const startSettings = R"({
    "Window": {"FrameRate": 60, "Smooth": false},
    "Game": {"Timer": false, "Cutscenes": false, "Theme": "Flat"},
    "Audio": {"Sound": 5, "Music": 5}
})";

// Decodes UTF-8 bytes into an sf::String so the expected texts compare with the menu's texts code
// point by code point.
sf::String utf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

class OptionsMenuTest : public test::MainMenuRig {
protected:
    // Runs before the game starts: adds the flat theme and a second translation keyed "francais",
    // whose four tokens are what the walks check once the language row steps to it.
    void prepareData() override
    {
        test::addFlatTheme();
        test::addTranslation("francais", frenchLabel,
                             {
                                 {"UI.Menu.Main.Name", frenchTitle   },
                                 {"UI.Stats.Unlock",   frenchUnlock  },
                                 {"UI.Stats.Playtime", frenchPlaytime},
                                 {"UI.Menu.Misc.Back", frenchBack    }
        });
    }

    // The game again over the walk's starting settings.
    void restartFromStartSettings()
    {
        // The game is stopped before the file is written, since shut-down writes settings.json and
        // would overwrite it; start() then reads the written file.
        stop();
        test::writeFile("settings.json", startSettings);
        start();
    }

    // Reads a live value from the running game's settings tree by dotted path, not from the file
    // on disk.
    static const json_t* setting(const char* path) { return json_object_get_branch(settings->node, path); }

    template <typename Row>
    Row* option(const char* name) const
    {
        // Finds the row by token and casts it to the expected kind; a row of another kind gives
        // null.
        return dynamic_cast<Row*>(row(name));
    }

    // Highlights the row in its folder of the walked menu, then presses.
    void change(const char* folderName, const char* rowName, test::HeldActions held)
    {
        // The walked menu is set by each test, so the same change list drives both the main menu
        // and the pause menu.
        highlightIn(walked, folderName, rowName);
        press(held);
    }

    // Timer, cut-scenes and smoothing on, the frame rate from 60 to 120, the
    // sound down, the music up, the theme and the language one step on; what
    // each does at once. Gives the theme it stepped to.
    std::string walkOptions()
    {
        // Jump toggles the checkboxes, while right and left step lists and sliders by one;
        // smoothing is checked straight after its toggle and the music volume straight after the
        // music step.
        change(gameFolder, "UI.Menu.Options.Timer", test::holdJump);
        change(gameFolder, "UI.Menu.Options.Cutscenes", test::holdJump);
        change(videoFolder, "UI.Menu.Options.Smooth", test::holdJump);
        EXPECT_TRUE(screen->getLayer(Screen::interfaceLayer)->getTexture().isSmooth()) << "the layers smoothed at once";
        // From 60, one step right gives 120, which expectWalkSaved checks as the number and
        // expectWalkShown as index 2.
        change(videoFolder, "UI.Menu.Options.FrameRate", test::holdRight);
        // From the start settings, sound goes from 5 to 4 and music from 5 to 6.
        change(audioFolder, "UI.Menu.Options.Sound", test::holdLeft);
        change(audioFolder, "UI.Menu.Options.Music", test::holdRight);
        EXPECT_EQ(musicPlayer->volume, settings->musicVolume()) << "the music volume reloaded at once";

        // The expected theme is read before the step: the choice after the selected one, wrapping
        // to the first, so with three choices and index 2 selected, (2 + 1) % 3 gives 0.
        const auto* themes = dynamic_cast<MenuItemList*>(rowOf(walked, "UI.Menu.Options.Theme"));
        const std::string nextTheme =
            json_string_value(themes->choices[(themes->selected + 1) % themes->choices.size()]->value);
        change(gameFolder, "UI.Menu.Options.Theme", test::holdRight);
        EXPECT_EQ(settings->theme(), nextTheme);
        // The background must already carry the new style's box fill, checked without running a
        // frame.
        EXPECT_EQ(walked->background->getFillColor(), style->menu.box->fill) << "the menu restyled at once";

        // One step right from index 0 lands on index 1, the added translation.
        change(gameFolder, "UI.Menu.Options.Language", test::holdRight);
        EXPECT_STREQ(settings->language(), "francais");
        EXPECT_EQ(rowOf(walked, "UI.Menu.Misc.Back")->text, utf8(frenchBack)) << "the menu retranslated at once";
        EXPECT_EQ(dynamic_cast<const AchievementPopup*>(achievementPopup)->title, utf8(frenchUnlock));
        return nextTheme;
    }

    // What the walk wrote to settings.json at shut-down.
    static void expectWalkSaved(const std::string& nextTheme)
    {
        // Loads the file the stop wrote; the ASSERT returns from this helper on failure, so the
        // later checks never read a null tree.
        json_t* saved = json_load_file("settings.json", 0, nullptr);
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(json_is_true(json_object_get_branch(saved, "Game.Timer")));
        EXPECT_TRUE(json_is_true(json_object_get_branch(saved, "Game.Cutscenes")));
        EXPECT_TRUE(json_is_true(json_object_get_branch(saved, "Window.Smooth")));
        // FrameRate is saved as the rate itself, not as its list index; Sound and Music are saved
        // as slider values.
        EXPECT_EQ(json_integer_value(json_object_get_branch(saved, "Window.FrameRate")), 120);
        EXPECT_EQ(json_integer_value(json_object_get_branch(saved, "Audio.Sound")), 4);
        EXPECT_EQ(json_integer_value(json_object_get_branch(saved, "Audio.Music")), 6);
        EXPECT_EQ(json_string_value(json_object_get_branch(saved, "Game.Theme")), nextTheme);
        EXPECT_STREQ(json_string_value(json_object_get_branch(saved, "Game.Language")), "francais");
        // json_load_file gives a new reference, which is released here.
        json_decref(saved);
    }

    // The main menu of the next start shows what the walk left.
    void expectWalkShown(const std::string& nextTheme)
    {
        // Starts again from the settings the stop saved; GTEST_SKIP marks the test skipped and
        // leaves this helper.
        if (!startMenu()) {
            GTEST_SKIP() << "the window did not get the focus";
        }
        EXPECT_TRUE(option<MenuItemCheckbox>("UI.Menu.Options.Timer")->value);
        EXPECT_TRUE(option<MenuItemCheckbox>("UI.Menu.Options.Cutscenes")->value);
        EXPECT_TRUE(option<MenuItemCheckbox>("UI.Menu.Options.Smooth")->value);
        // The walk never touches Fullscreen, so it must still be off.
        EXPECT_FALSE(option<MenuItemCheckbox>("UI.Menu.Options.Fullscreen")->value);
        // Of the five frame rates, index 0 is Off and index 2 is the 120 that was saved.
        EXPECT_EQ(option<MenuItemList>("UI.Menu.Options.FrameRate")->selected, 2);
        EXPECT_EQ(option<MenuItemSlider>("UI.Menu.Options.Sound")->value, 4);
        EXPECT_EQ(option<MenuItemSlider>("UI.Menu.Options.Music")->value, 6);
        const MenuItemList* themes = option<MenuItemList>("UI.Menu.Options.Theme");
        // The saved theme value is expected as the caption of the selected choice.
        EXPECT_EQ(themes->choices[static_cast<size_t>(themes->selected)]->caption, sf::String(nextTheme));
        EXPECT_EQ(option<MenuItemList>("UI.Menu.Options.Language")->selected, 1);
        // The root shows the French title, so the saved language is in force at the next start.
        EXPECT_EQ(state->menu->root->text, sf::String(frenchTitle));
    }

    // A pixel of the row's value, `fromRight` pixels left of the content's
    // right edge and `down` below the row's top.
    sf::Color valuePixel(const sf::Image& image, int index, float fromRight, float down) const
    {
        // fromRight counts leftward from contentRight and down counts from rowY of the given row;
        // both are truncated to whole pixels.
        const Menu* menu = state->menu;
        return image.getPixel(static_cast<unsigned>(menu->contentRight() - fromRight),
                              static_cast<unsigned>(menu->rowY(index) + down));
    }

    // The menu that change() and walkOptions() drive; each test sets it to the main menu or the
    // pause menu first.
    Menu* walked = nullptr;
};

} // namespace

TEST_F(OptionsMenuTest, TheTreeHasItsFoldersAndRowsInOrder)
{
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    const char* back = "UI.Menu.Misc.Back";
    // The options folder hangs directly under the main menu's root.
    EXPECT_EQ(folder("UI.Menu.Options.Name")->parent, state->menu->root);
    EXPECT_EQ(tokens(folder("UI.Menu.Options.Name")),
              (Tokens{gameFolder, videoFolder, audioFolder, "UI.Menu.Options.Controls", back}));
    EXPECT_EQ(tokens(folder(gameFolder)),
              (Tokens{"UI.Menu.Options.Language", "UI.Menu.Options.Theme", "UI.Menu.Options.Timer",
                      "UI.Menu.Options.Cutscenes", back}));
    EXPECT_EQ(tokens(folder(videoFolder)),
              (Tokens{"UI.Menu.Options.Fullscreen", "UI.Menu.Options.Smooth", "UI.Menu.Options.FrameRate", back}));
    EXPECT_EQ(tokens(folder(audioFolder)), (Tokens{"UI.Menu.Options.Sound", "UI.Menu.Options.Music", back}));
    EXPECT_EQ(tokens(folder("UI.Menu.Options.Controls")),
              (Tokens{"UI.Menu.Options.Keyboard", "UI.Menu.Options.Gamepad", back}));
    // Each device folder has six key rows with empty tokens and directly set texts, followed by
    // redefine, reset and back.
    const Tokens device = {"", "", "", "", "", "", "UI.Menu.Options.Redefine", "UI.Menu.Options.Reset", back};
    EXPECT_EQ(tokens(folder("UI.Menu.Options.Keyboard")), device);
    EXPECT_EQ(tokens(folder("UI.Menu.Options.Gamepad")), device);
    // The key rows show action names: the keyboard folder's first row is Up and the gamepad
    // folder's sixth is Menu.
    EXPECT_EQ(folder("UI.Menu.Options.Keyboard")->children[0]->text, sf::String("Up"));
    EXPECT_EQ(folder("UI.Menu.Options.Gamepad")->children[5]->text, sf::String("Menu"));

    // The languages by their labels, the frame rates as they stand.
    const MenuItemList* languages = option<MenuItemList>("UI.Menu.Options.Language");
    // Index 1 is the translation added in prepareData, shown by its label; index 2 is the shipped
    // German, whose value is the key "german".
    ASSERT_EQ(languages->choices.size(), 3u);
    EXPECT_EQ(languages->choices[1]->caption, sf::String::fromUtf8(frenchLabel.begin(), frenchLabel.end()));
    EXPECT_EQ(languages->choices[2]->caption, sf::String("Deutsch"));
    EXPECT_STREQ(json_string_value(languages->choices[2]->value), "german");
    const MenuItemList* rates = option<MenuItemList>("UI.Menu.Options.FrameRate");
    ASSERT_EQ(rates->choices.size(), 5u);
    // The first rate is the translated Off token and the last is the plain number 240.
    EXPECT_EQ(rates->choices[0]->caption, language->getToken("UI.Menu.Misc.Off"));
    EXPECT_EQ(rates->choices[4]->caption, sf::String("240"));
}

TEST_F(OptionsMenuTest, TheMainMenuWalkTakesEffectAtOnceAndTheNextStartShowsIt)
{
    // Writes the known start settings so every step of the walk begins from a fixed value.
    restartFromStartSettings();
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    walked = state->menu;
    const std::string nextTheme = walkOptions();
    // The main menu's own title changed as well, not only the folder that was walked.
    EXPECT_EQ(state->menu->root->text, sf::String(frenchTitle));
    // Stopping writes settings.json, which the next two checks read.
    stop();
    expectWalkSaved(nextTheme);
    expectWalkShown(nextTheme);
}

TEST_F(OptionsMenuTest, ThePauseMenuWalkDoesTheSameAndRetranslatesItsPanelsAtOnce)
{
    // If start() inside the restart marked the test skipped, the test ends here instead of
    // entering the game.
    restartFromStartSettings();
    if (IsSkipped()) {
        return;
    }
    // A new easy game is created and loaded so that STATE_GAME has a world to run.
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    enter(STATE_GAME);
    StateGame* game = current<StateGame>();
    ASSERT_NE(game, nullptr);
    auto* world = dynamic_cast<ProcessWorld*>(game->process);
    ASSERT_NE(world, nullptr);
    // Fails the test unless the world reaches play within 120 frames.
    ASSERT_TRUE(framesUntil([&] { return world->mode == WORLD_PLAYING; }, 120));
    // The level select once seen keeps its rows.
    world->openLevelSelect(MODE_NAVIGATION);
    // A frame after each open and close lets the world act on it before the next step.
    frame();
    world->levels->close();
    frame();
    world->openPauseMenu();
    frame();
    ASSERT_EQ(world->mode, WORLD_PAUSE);
    walked = world->pauseMenu;
    // In the pause menu, too, the options folder sits directly under the root.
    EXPECT_EQ(rowOf(walked, "UI.Menu.Options.Name")->parent, walked->root);
    const std::string nextTheme = walkOptions();
    EXPECT_EQ(world->mode, WORLD_PAUSE);
    // The first statistics line and the level select's back row, now in French, show that the
    // world's panels follow the language change.
    ASSERT_FALSE(world->stats->lines.empty());
    EXPECT_EQ(world->stats->lines[0]->caption, utf8(frenchPlaytime)) << "the statistics retranslated at once";
    EXPECT_EQ(world->levels->menu->root->children.back()->text, utf8(frenchBack)) << "and the level select";
    stop();
    expectWalkSaved(nextTheme);
    expectWalkShown(nextTheme);
}

// The shipped German translation, picked on the language row like any other:
// the menu speaks German at once and the log stays clean.
TEST_F(OptionsMenuTest, TheLanguageRowPicksTheShippedGerman)
{
    restartFromStartSettings();
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    walked = state->menu;
    // Two steps right from the first language: index 1 is the added translation, then index 2 is
    // the shipped German.
    change(gameFolder, "UI.Menu.Options.Language", test::holdRight);
    change(gameFolder, "UI.Menu.Options.Language", test::holdRight);
    EXPECT_STREQ(settings->language(), "german");
    EXPECT_EQ(rowOf(walked, "UI.Menu.Misc.Back")->text,
              utf8("Zur\xc3\xbc"
                   "ck"));
    EXPECT_EQ(state->menu->root->text, utf8("Hauptmen\xc3\xbc"));
    EXPECT_EQ(dynamic_cast<const AchievementPopup*>(achievementPopup)->title, utf8("Erfolg freigeschaltet!"));
    EXPECT_EQ(problemLines(), 1) << "only the store's not-running line:\n" << test::readFile("log.txt");
}

TEST_F(OptionsMenuTest, TheMarkTheBarAndTheBoxShowTheirValues)
{
    restartFromStartSettings();
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    walked = state->menu;
    // The timer's box: its mark in the border colour once checked.
    const float s = static_cast<float>(lineSpacing(*style->menu.text));
    // Timer is row 2 of the game folder, after Language and Theme.
    highlight(gameFolder, "UI.Menu.Options.Timer");
    frame();
    // A point half a line in from the right and half a line down lies inside the box: it shows box
    // fill before the press and the border colour after it, which proves the mark is drawn.
    EXPECT_EQ(valuePixel(interfacePixels(), 2, s / 2.0f, s / 2.0f), test::flatBoxFill);
    press(test::holdJump);
    EXPECT_EQ(valuePixel(interfacePixels(), 2, s / 2.0f, s / 2.0f), test::flatBoxBorder);

    // The sound bar, by its right end's distance from the content's right edge: 5 of 10, then 4.
    const auto barEnd = [&](int value) { return 5.0f * s - 4.0f - static_cast<float>((5 * int(s) - 8) * value / 10); };
    highlight(audioFolder, "UI.Menu.Options.Sound");
    frame();
    // One pixel left of the end is inside the filled part, which is drawn in the border colour.
    EXPECT_EQ(valuePixel(interfacePixels(), 0, barEnd(5) + 1.0f, s / 2.0f), test::flatBoxBorder);
    press(test::holdLeft);
    const sf::Image pixels = interfacePixels();
    EXPECT_EQ(valuePixel(pixels, 0, barEnd(4) + 1.0f, s / 2.0f), test::flatBoxBorder);
    // One pixel right of the end lies in the empty part, which is left in box fill.
    EXPECT_EQ(valuePixel(pixels, 0, barEnd(4) - 1.0f, s / 2.0f), test::flatBoxFill);

    // A theme step gives the box the next theme's fill.
    EXPECT_EQ(interfacePixels().getPixel(151, 291), test::flatBoxFill);
    change(gameFolder, "UI.Menu.Options.Theme", test::holdRight);
    EXPECT_NE(interfacePixels().getPixel(151, 291), test::flatBoxFill);
}

TEST_F(OptionsMenuTest, FullscreenClickedInThePollRemakesTheWindowAndKeepsItsSize)
{
    if (!startMenu()) {
        GTEST_SKIP() << "the window did not get the focus";
    }
    // Fullscreen is row 0 of the video folder, so clickRow(0) hits it.
    highlight(videoFolder, "UI.Menu.Options.Fullscreen");
    frame();
    const sf::Window* windowed = application->getWindow();
    // The click arrives as a polled event; the window is remade at once, so the window pointer
    // changes and the desktop size applies.
    send(clickRow(0));
    EXPECT_TRUE(json_is_true(setting("Window.Fullscreen")));
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(application->getWindow()->getSize(), sf::Vector2u(desktop.width, desktop.height));
    EXPECT_NE(application->getWindow(), windowed);
    frames(3);
    // After a few frames, the stored width and height are still the windowed 800 by 600, not the
    // desktop size.
    EXPECT_EQ(json_integer_value(setting("Window.Width")), 800) << "the windowed size is kept";
    EXPECT_EQ(json_integer_value(setting("Window.Height")), 600);

    // The same row by the controls, should the new window have the focus; by its callback otherwise.
    MenuItemCheckbox* fullscreen = option<MenuItemCheckbox>("UI.Menu.Options.Fullscreen");
    // A press only reaches the row if the new window has the focus; onAccept gives the same toggle
    // without any input.
    if (application->getWindow()->hasFocus()) {
        press(test::holdJump);
    } else {
        fullscreen->onAccept();
    }
    EXPECT_FALSE(fullscreen->value);
    // Leaving fullscreen restores the kept 800 by 600 size.
    EXPECT_EQ(application->getWindow()->getSize(), sf::Vector2u(800, 600));
    frames(3);
}
