// The world process inside the running game, on a one-room map laid over
// the shipped data: its modes, the entry points the level calls, the pause
// menu, the message box, the level select and the cabinet.
#include "interface/processes/ProcessWorld.h"

#include "core/app/Style.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/Picture.h"
#include "core/media/RectangleShape.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/text/TextBlock.h"
#include "core/util/Geometry.h"
#include "core/util/JsonTree.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/panels/PanelCabinet.h"
#include "interface/panels/PanelLevels.h"
#include "interface/panels/PanelMessage.h"
#include "interface/panels/PanelStats.h"
#include "interface/processes/ProcessCutscene.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "support/Events.h"
#include "support/GameFixture.h"
#include "support/InterfaceFixture.h"
#include "support/MediaFixtures.h"
#include "support/ShownPixels.h"
#include "support/WorldFixture.h"
#include "world/characters/Character.h"
#include "world/effects/Effect.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/MapTitle.h"
#include "world/objects/MapObject.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace zev;
using test::brightPixels;

namespace {

// The colour of every pixel of the 16 by 16 tile that prepareData saves.
const sf::Color flat(200, 120, 40);

// A see-through square on each world layer at a place of the level, counting
// how often the level drew it.
class Mark : public Effect {
public:
    explicit Mark(const sf::Vector2f& position)
        : square(sf::Vector2f(40.f, 30.f))
    {
        square.setPosition(position);
    }

    bool update() override { return true; }

    // Each draw counts and refills with colour, so a change of colour shows at the next draw. The
    // square goes onto every world layer.
    void draw() override
    {
        ++draws;
        square.setFillColor(colour);
        for (int layer = Screen::firstWorldLayer; layer <= Screen::lastWorldLayer; ++layer) {
            screen->draw(square, layer, SHADING_PLAIN);
        }
    }

    sf::RectangleShape square;
    // Alpha 100 keeps the square see-through, so what lies beneath shows in the composed pixels.
    sf::Color colour = sf::Color(30, 200, 90, 100);
    int draws = 0;
};

// Screen layers 1 to 4 as the last frame left them.
std::vector<sf::Image> shownLayers()
{
    std::vector<sf::Image> layers;
    // Layers from the first world layer up to the interface layer; each is displayed before
    // copying.
    for (int i = Screen::firstWorldLayer; i <= Screen::interfaceLayer; ++i) {
        screen->getLayer(i)->display();
        layers.push_back(screen->getLayer(i)->getTexture().copyToImage());
    }
    return layers;
}

// Every layer composed in order, none left out, none kept from before.
sf::Image composedAfresh()
{
    // A new black 800 by 600 target for each call, with layers 0 to layerCount − 1 drawn in order,
    // so nothing from an earlier composition can remain.
    sf::RenderTexture window;
    window.create(800, 600);
    window.clear(sf::Color::Black);
    for (int i = 0; i < Screen::layerCount; ++i) {
        screen->getLayer(i)->drawTo(window);
    }
    window.display();
    return window.getTexture().copyToImage();
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    // Sizes are compared first, so memcmp never reads beyond the smaller image. At 4 bytes per
    // pixel, 800 by 600 compares 1 920 000 bytes.
    return a.getSize() == b.getSize() &&
        std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), static_cast<size_t>(a.getSize().x) * a.getSize().y * 4) == 0;
}

class ProcessWorldTest : public test::GameFixture {
protected:
    ProcessWorldTest() { overlays = {test::demoCampaign, "flow/game"}; }

    void prepareData() override
    {
        sf::Image tile;
        tile.create(16, 16, flat);
        tile.saveToFile("data/base/maps/tiles/flow_flat.png");
    }

    // A saved game that came from the demo to `map`, its world started.
    ProcessWorld* play(const char* map, int mode)
    {
        // Going back to the menu first makes entering the game build a new world instead of
        // keeping the old one.
        if (application->getCurrentState() == STATE_GAME) {
            enter(STATE_MENU);
        }
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        // The final false argument is passed through as it stands.
        progress->goToMap(map, mode, false);
        enter(STATE_GAME);
        return adopt();
    }

    // The current world, its player on a controller of the test's own.
    ProcessWorld* adopt()
    {
        StateGame* game = current<StateGame>();
        world = game != nullptr ? dynamic_cast<ProcessWorld*>(game->process) : nullptr;
        if (world != nullptr) {
            Character* player = world->player;
            // The player's own controller is deleted and replaced, so the case steers the player
            // through walkDirection.
            delete player->ai;
            controller = new test::TestController(player, Character::playerTeam);
            player->ai = controller;
        }
        return world;
    }

    // Past the fade-in: the first second, then the frame that ends it.
    void playOn()
    {
        // 60 frames of fade-in, then the one that switches to play.
        frames(61);
        ASSERT_EQ(world->mode, WORLD_PLAYING);
    }

    // "(none)" when progress has no map.
    static std::string mapName() { return progress->map != nullptr ? progress->map->name : "(none)"; }

    std::vector<std::string> pauseRows() const
    {
        std::vector<std::string> names;
        for (MenuItem* row : world->pauseMenu->current->children) {
            names.push_back(row->name);
        }
        return names;
    }

    ProcessWorld* world = nullptr;
    test::TestController* controller = nullptr;
};

TEST_F(ProcessWorldTest, TheFirstSecondFadesInOnAFrozenLevel)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    controller->walkDirection = 1;
    const float x = world->player->physics.position.x;
    // 29 frames plus the building frame make half of the one-second fade. The sampled pixel is
    // about half of the flat tile's colour, within 8.
    frames(29); // half a second after the world was built
    EXPECT_EQ(world->mode, WORLD_FADE_IN);
    const sf::Color half = windowPixels().getPixel(600, 100);
    EXPECT_NEAR(half.r, flat.r / 2, 8);
    EXPECT_NEAR(half.g, flat.g / 2, 8);
    EXPECT_EQ(world->player->physics.position.x, x) << "the game step is zero";
    EXPECT_EQ(progress->totalTime, 0.0f);
    frames(30);
    EXPECT_EQ(world->mode, WORLD_PLAYING) << "after one second";
    // The frame that ends the fade does not add play time.
    EXPECT_EQ(progress->totalTime, 0.0f);
    frames(30);
    // 30 play frames at 60 per second give 30 / 60 = 0.5 s.
    EXPECT_NEAR(progress->totalTime, 30.0f / 60.0f, 1e-4f);
    EXPECT_GT(world->player->physics.position.x, x);
    EXPECT_EQ(windowPixels().getPixel(600, 100), flat) << "full brightness while playing";
}

// Each entry point acts only in the mode it is meant for: from anywhere else
// it changes nothing, so two requests in one frame never both run.
TEST_F(ProcessWorldTest, EntryPointsActOnlyInTheirOwnMode)
{
    ASSERT_NE(play("Room", MODE_DREAM), nullptr);
    playOn();
    struct Entry {
        const char* name;
        int home;
        std::function<void()> call;
    };
    const sf::FloatRect far(300.0f, 200.0f, 16.0f, 32.0f);
    const std::vector<Entry> entries = {
        {"teleport",        WORLD_PLAYING,      [&] { world->teleport(far); }                   },
        {"completeMap",     WORLD_PLAYING,      [&] { world->completeMap(); }                   },
        {"openPauseMenu",   WORLD_PLAYING,      [&] { world->openPauseMenu(); }                 },
        {"openArcade",      WORLD_PLAYING,      [&] { world->openArcade(); }                    },
        {"openLevelSelect", WORLD_PLAYING,      [&] { world->openLevelSelect(MODE_NAVIGATION); }},
        {"showMessage",     WORLD_PLAYING,      [&] { world->showMessage("UI.Menu.Misc.Back"); }},
        {"fadeIn",          WORLD_PLAYING,      [&] { world->fadeIn(); }                        },
        {"resume",          WORLD_PAUSE,        [&] { world->resume(); }                        },
        {"leaveMap",        WORLD_PAUSE,        [&] { world->leaveMap(); }                      },
        {"travelTo",        WORLD_LEVEL_SELECT, [&] { world->travelTo("Lobby", "navigation"); } },
    };
    struct Mode {
        int mode;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const std::vector<Mode> modes = {
        {WORLD_MESSAGE,      [&] { world->showMessage("UI.Menu.Misc.Back"); }, [&] { frame(test::holdJump); } },
        {WORLD_PAUSE,        [&] { world->openPauseMenu(); },                  [&] { world->resume(); }       },
        {WORLD_LEVEL_SELECT, [&] { world->openLevelSelect(MODE_NAVIGATION); }, [&] { world->levels->close(); }},
        {WORLD_ARCADE,       [&] { world->openArcade(); },                     [&] { frame(test::holdMenu); } },
        {WORLD_FADE_IN,      [&] { world->fadeIn(); },                         [&] { frames(60); }            },
    };
    for (const Mode& m : modes) {
        m.enter();
        ASSERT_EQ(world->mode, m.mode);
        const std::string save = test::readFile("save.json");
        const sf::Vector2f position = world->player->physics.position;
        for (const Entry& e : entries) {
            // An entry point in its own mode is allowed to act, so only the others are tried.
            if (e.home == m.mode) {
                continue;
            }
            e.call();
            EXPECT_EQ(world->mode, m.mode) << e.name << " in mode " << m.mode;
        }
        EXPECT_EQ(world->player->physics.position, position) << "mode " << m.mode;
        EXPECT_EQ(mapName(), "Room") << "mode " << m.mode;
        EXPECT_EQ(progress->stage, STAGE_WORLD) << "mode " << m.mode;
        // The save file is compared as bytes, so any write made from the wrong mode fails.
        EXPECT_EQ(test::readFile("save.json"), save) << "mode " << m.mode;
        // Each mode is left its own way, then one frame returns to play before the next mode is
        // tried.
        m.leave();
        frame();
        ASSERT_EQ(world->mode, WORLD_PLAYING) << "back from mode " << m.mode;
    }
}

TEST_F(ProcessWorldTest, ASecondCompletionInTheSameFrameChangesNothing)
{
    ASSERT_NE(play("Room", MODE_DREAM), nullptr);
    playOn();
    frames(90);
    // The level time before completion; the best time must keep it even though the second call
    // comes straight after.
    const float time = progress->levelTime;
    world->completeMap();
    world->completeMap();
    EXPECT_EQ(world->mode, WORLD_FADE_OUT);
    EXPECT_FLOAT_EQ(records->bestTime("Room"), time) << "not replaced by the second call's 0";
    EXPECT_TRUE(progress->hasFlag("BeatenRoom")) << "completed before the outro";
    EXPECT_EQ(mapName(), "Lobby");
    EXPECT_FALSE(progress->hasFlag("BeatenLobby"));
    EXPECT_EQ(progress->stage, STAGE_INTRO) << "the next map's intro is due";
    // The world stays alive through 59 frames of fade-out, and the 60th frame replaces it with the
    // outro.
    frames(59);
    EXPECT_TRUE(world->alive);
    frame();
    const ProcessCutscene* outro = dynamic_cast<ProcessCutscene*>(current<StateGame>()->process);
    ASSERT_NE(outro, nullptr) << "the fade-out ended by its fader, and the outro replaced the world in that frame";
    EXPECT_EQ(outro->record, database->getMap("Room")->outro) << "the completed map's outro";
}

// Two goals under the player in one frame: the time counts once, and once
// only the map is beaten.
TEST_F(ProcessWorldTest, TwoGoalsTouchedTogetherCompleteTheMapOnce)
{
    for (bool cutscenes : {true, false}) {
        SCOPED_TRACE(cutscenes ? "with cut-scenes" : "without cut-scenes");
        json_object_set_branch(dataStore->data, "Settings.Game.Cutscenes", json_boolean(cutscenes));
        ASSERT_NE(play("Goals", MODE_DREAM), nullptr);
        playOn();
        controller->walkDirection = 1;
        int walked = 0;
        // Walks right until the mode leaves play, for at most 120 frames.
        ASSERT_TRUE(framesUntil(
            [&] {
                ++walked;
                return world->mode != WORLD_PLAYING;
            },
            120));
        EXPECT_EQ(world->mode, WORLD_FADE_OUT);
        // The fade-in's last frame already played one frame.
        EXPECT_NEAR(records->bestTime("Goals"), static_cast<float>(walked + 1) / 60.0f, 1e-3f) << "not 0";
        EXPECT_EQ(progress->stage, cutscenes ? STAGE_INTRO : STAGE_WORLD) << "the next map's stage";
        EXPECT_TRUE(progress->hasFlag("BeatenGoals"));
        frames(60);
        if (cutscenes) {
            ASSERT_NE(dynamic_cast<ProcessCutscene*>(current<StateGame>()->process), nullptr);
            frame();
            // Space sent to the cut-scene so that it ends.
            send(test::keyEvent(sf::Keyboard::Space));
        }
        EXPECT_EQ(mapName(), "Lobby") << "the next map, not the one after it";
        EXPECT_FALSE(progress->hasFlag("BeatenLobby"));
    }
}

// The goal comes first in the object list, a checkpoint and a coin after it,
// all three under the player as play begins. The goal moves the save to the
// next map at once, with an outro to play or without, and nothing after it is
// saved, neither against this map nor the next.
TEST_F(ProcessWorldTest, WhatIsTouchedAfterTheGoalInItsFrameIsNotSaved)
{
    for (bool cutscenes : {true, false}) {
        SCOPED_TRACE(cutscenes ? "with cut-scenes" : "without cut-scenes");
        json_object_set_branch(dataStore->data, "Settings.Game.Cutscenes", json_boolean(cutscenes));
        ASSERT_NE(play("Handover", MODE_DREAM), nullptr);
        // 59 frames end the fade-in (29 + 30 in the first case), so the next frame is the first
        // frame of play.
        frames(59);
        ASSERT_EQ(world->mode, WORLD_PLAYING);
        frame();
        ASSERT_EQ(world->mode, WORLD_FADE_OUT) << "the goal, in the first frame of play";
        EXPECT_EQ(mapName(), "Lobby");
        // No checkpoint, no money and no items recorded against either map.
        EXPECT_EQ(progress->checkpoint(), -1);
        EXPECT_EQ(progress->cash, 0);
        EXPECT_EQ(json_array_size(json_object_get_branch(progress->cache, "Map.Handover.Item")), 0u);
        EXPECT_EQ(json_array_size(json_object_get_branch(progress->cache, "Map.Lobby.Item")), 0u);
    }
}

TEST_F(ProcessWorldTest, WithoutCutScenesTheNextMapIsReachedOnce)
{
    json_object_set_branch(dataStore->data, "Settings.Game.Cutscenes", json_false());
    ASSERT_NE(play("Room", MODE_DREAM), nullptr);
    playOn();
    world->completeMap();
    world->completeMap();
    EXPECT_EQ(mapName(), "Lobby") << "beaten once, not the next map too";
    EXPECT_TRUE(progress->hasFlag("BeatenRoom"));
    EXPECT_FALSE(progress->hasFlag("BeatenLobby"));
    frames(60);
    // adopt finds a new world only if the 60-frame fade has already built it.
    ASSERT_NE(adopt(), nullptr) << "the next world is built in the frame the fade ends";
    EXPECT_EQ(mapName(), "Lobby");
}

TEST_F(ProcessWorldTest, ThePauseMenuHasALeaveRowOnlyInTheStoryModes)
{
    struct Case {
        int mode;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {MODE_NAVIGATION, {"UI.Menu.Misc.Resume", "UI.Menu.Options.Name", "UI.Menu.Misc.ExitGame"}                        },
        {MODE_DREAM,      {"UI.Menu.Misc.Resume", "UI.Menu.Options.Name", "UI.Menu.Level.WakeUp", "UI.Menu.Misc.ExitGame"}},
        {MODE_REPLAY,     {"UI.Menu.Misc.Resume", "UI.Menu.Options.Name", "UI.Menu.Level.Future", "UI.Menu.Misc.ExitGame"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(play("Room", c.mode), nullptr);
        EXPECT_EQ(pauseRows(), c.rows) << "mode " << c.mode;
    }
}

TEST_F(ProcessWorldTest, MenuAtTheRootResumesAndTheNextPauseOpensAtTheRoot)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    world->openPauseMenu();
    frame();
    // Blank frames between held frames let each hold count as a new press.
    frame(test::holdDown);
    frame();
    frame(test::holdJump); // into the options folder
    EXPECT_NE(world->pauseMenu->current, world->pauseMenu->root);
    world->resume();
    EXPECT_EQ(world->mode, WORLD_PLAYING);
    world->openPauseMenu();
    EXPECT_EQ(world->pauseMenu->current, world->pauseMenu->root);
    // A reopened pause menu is back at its root with row 0 selected, whatever folder it was closed
    // from.
    EXPECT_EQ(world->pauseMenu->selected, 0);
    frame();
    frame(test::holdMenu);
    EXPECT_EQ(world->mode, WORLD_PLAYING) << "the root's back row is Resume";
}

TEST_F(ProcessWorldTest, JumpOnTheLeaveRowWithMenuLeavesAndDoesNotResume)
{
    ASSERT_NE(play("Room", MODE_DREAM), nullptr);
    playOn();
    world->openPauseMenu();
    world->pauseMenu->select(2);
    ASSERT_STREQ(world->pauseMenu->current->children[2]->name, "UI.Menu.Level.WakeUp");
    frame();
    // Jump on the leave row and Menu in the same frame: the leave starts the fade-out, and the
    // Menu that follows does not resume.
    frame(test::holdJump | test::holdMenu);
    EXPECT_EQ(world->mode, WORLD_FADE_OUT) << "the resume that follows in the same frame does nothing";
    EXPECT_EQ(mapName(), "Demo") << "back where the player came from";
    EXPECT_EQ(progress->mode, MODE_NAVIGATION);
    frames(60);
    ASSERT_NE(adopt(), nullptr);
    // The world's own map after the fade, reached without a cut-scene in between.
    EXPECT_STREQ(world->map->data->name, "Demo") << "in the world, without a cut-scene";
}

TEST_F(ProcessWorldTest, ThePausePageAndMenuStandInTheirFramesWithTheSelectorInItsStrip)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    world->openPauseMenu();
    frame();
    const sf::Image pixels = interfacePixels();
    const sf::Color border = style->menu.box->border;
    // Top-left and bottom-right corners of the outlines, just inside the rounding.
    for (const sf::Vector2i& p : {sf::Vector2i(160, 9), sf::Vector2i(640, 300), sf::Vector2i(160, 309),
                                  sf::Vector2i(640, 590), sf::Vector2i(149, 150), sf::Vector2i(650, 450)}) {
        EXPECT_EQ(pixels.getPixel(p.x, p.y), border) << p.x << ", " << p.y;
    }
    const float h = world->pauseMenu->rowHeight;
    // The selector strip starts at x 160, level with row 0, and is one row height square.
    const int strip = static_cast<int>(world->pauseMenu->rowY(0));
    EXPECT_GT(brightPixels(pixels, sf::IntRect(160, strip, static_cast<int>(h), static_cast<int>(h))), 0);
    // Three row heights below the first row stay dark.
    EXPECT_EQ(brightPixels(pixels, sf::IntRect(160, strip + static_cast<int>(h), static_cast<int>(h), 3 * h)), 0)
        << "the selector only beside the highlighted row";
}

// In the map's first seconds its title shows at the top, but neither through
// nor over what is shown above the level. The title is made a whole layer of
// one colour, so any drawing of it leaves pixels of that colour.
TEST_F(ProcessWorldTest, TheMapTitleIsNotDrawnUnderThePauseMenuAPanelOrASpeechBox)
{
    ASSERT_NE(play("Demo", MODE_NAVIGATION), nullptr);
    playOn();
    const sf::Color titleColour(20, 250, 30);
    // Filled with one colour that appears nowhere else, so any pixel of it shows the title was
    // drawn.
    world->map->title->texture->clear(titleColour);
    world->map->title->texture->display();
    const auto titlePixels = [&] {
        const sf::Image pixels = interfacePixels();
        int count = 0;
        // Every third pixel in both directions, which is enough to catch a title covering a large
        // area.
        for (unsigned y = 0; y < 600; y += 3) {
            for (unsigned x = 0; x < 800; x += 3) {
                count += pixels.getPixel(x, y) == titleColour;
            }
        }
        return count;
    };
    // The object whose onUse opens the guide's speech box.
    MapObject* guide = world->map->findObjectById(201);
    ASSERT_NE(guide, nullptr);
    struct Cover {
        const char* what;
        int mode;
        std::function<void()> open;
        std::function<void()> close;
    };
    const std::vector<Cover> covers = {
        {"the pause menu and the statistics", WORLD_PAUSE,        [&] { world->openPauseMenu(); },                  [&] { world->resume(); }      },
        {"the level select",                  WORLD_LEVEL_SELECT, [&] { world->openLevelSelect(MODE_NAVIGATION); },
         [&] { world->levels->close(); }                                                                                                          },
        {"the cabinet",                       WORLD_ARCADE,       [&] { world->openArcade(); },                     [&] { frame(test::holdMenu); }},
        {"a message",                         WORLD_MESSAGE,      [&] { world->showMessage("UI.Menu.Misc.Back"); }, [&] { frame(test::holdJump); }},
        {"the guide's speech",                WORLD_MESSAGE,      [&] { guide->onUse(); },                          [&] { frame(test::holdJump); }},
    };
    frame();
    EXPECT_GT(titlePixels(), 0) << "the title shows in play";
    for (const Cover& c : covers) {
        c.open();
        ASSERT_EQ(world->mode, c.mode) << c.what;
        // The first frame draws the level, the next draws it back.
        for (int f = 0; f < 2; ++f) {
            // The first frame draws the level; the second draws it back from the copy. The title
            // must be absent in both.
            frame();
            EXPECT_EQ(titlePixels(), 0) << c.what << ", frame " << f;
        }
        // A panel closed in its overlay step still covers that frame's level.
        c.close();
        // Two frames after closing: the first still draws the panel, and the second plays with the
        // title again.
        frames(2);
        ASSERT_EQ(world->mode, WORLD_PLAYING) << c.what;
        EXPECT_GT(titlePixels(), 0) << "the title again after " << c.what;
    }
}

TEST_F(ProcessWorldTest, TheMessageBoxGrowsByALinePerWrapAndClosesOnJumpOrMenuOnly)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    const float h = world->message->margin;
    world->showMessage("UI.Menu.Misc.Back");
    EXPECT_EQ(world->mode, WORLD_MESSAGE);
    // One line plus a margin above and below gives 3 margins.
    EXPECT_EQ(world->message->frame->getRect().height, 3.0f * h) << "one line and a margin above and below";
    world->showMessage("");
    frame();
    const sf::Color border = style->menu.box->border;
    // An empty text still makes a one-line box, so its lower border lies 3 margins below y 100.
    EXPECT_EQ(interfacePixels().getPixel(400, 100 + static_cast<int>(3.0f * h)), border);
    for (const sf::Event& event :
         {test::keyEvent(sf::Keyboard::A), test::mouseButtonEvent(sf::Mouse::Left, 400, 120)}) {
        send(event);
        EXPECT_EQ(world->mode, WORLD_MESSAGE);
    }
    // Side and vertical holds are ignored as well, just like the key and the click.
    frame(test::holdLeft);
    frame(test::holdUp);
    EXPECT_EQ(world->mode, WORLD_MESSAGE) << "only Jump and Menu close it";
    frame(test::holdJump);
    EXPECT_EQ(world->mode, WORLD_PLAYING);

    world->showMessage("Game.Message.GuideHello");
    const int lines = static_cast<int>(world->message->text->lines.size());
    ASSERT_GT(lines, 1);
    EXPECT_EQ(world->message->frame->getRect().height, static_cast<float>(lines + 2) * h);
    // Menu closes a multi-line box just as Jump does.
    frame(test::holdMenu);
    EXPECT_EQ(world->mode, WORLD_PLAYING);
}

TEST_F(ProcessWorldTest, TheLevelSelectShowsThePreviewAndBackReturnsToPlay)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    world->openLevelSelect(MODE_NAVIGATION);
    frame();
    ASSERT_NE(world->levels->highlighted, nullptr) << "the first map shows at once";
    sf::Image preview = world->levels->highlighted->preview->texture->copyToImage();
    sf::Image pixels = interfacePixels();
    // The preview's centre (64, 64) and its corner land on the layer offset by (345, 225).
    EXPECT_EQ(pixels.getPixel(345 + 64, 225 + 64), preview.getPixel(64, 64));
    EXPECT_EQ(pixels.getPixel(345, 225), preview.getPixel(0, 0));
    // Back is the last row: Up wraps onto it, Jump takes it.
    frame(test::holdUp);
    EXPECT_EQ(world->levels->highlighted, nullptr);
    frame();
    frame(test::holdJump);
    EXPECT_EQ(world->mode, WORLD_PLAYING);
    frame();
    // After Back, the frame no longer draws the preview at its centre.
    EXPECT_NE(interfacePixels().getPixel(345 + 64, 225 + 64), preview.getPixel(64, 64)) << "gone on Back";
}

TEST_F(ProcessWorldTest, APickInTheLevelSelectTravelsThere)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    world->openLevelSelect(MODE_NAVIGATION);
    frame();
    ASSERT_STREQ(world->levels->highlighted->name, "Demo") << "the shipped campaign's first group";
    frame(test::holdJump);
    EXPECT_EQ(world->mode, WORLD_FADE_OUT);
    EXPECT_EQ(mapName(), "Demo");
    // The pick uses the stage that the later training case sees skipped.
    EXPECT_EQ(progress->stage, STAGE_INTRO) << "a map reached through the level select opens with its intro";
}

// A training or mistyped entrance plays on a private save, as from the main
// menu: the campaign stays as last saved, and the run ends at the main menu.
TEST_F(ProcessWorldTest, ATrainingPickLeavesTheCampaignAsSaved)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    // The save contents before the training run, compared byte for byte at the end.
    const std::string saved = test::readFile("save.json");
    world->openLevelSelect(MODE_TRAINING);
    frame();
    frame(test::holdJump);
    EXPECT_EQ(world->mode, WORLD_FADE_OUT);
    EXPECT_EQ(progress->mode, MODE_TRAINING);
    frames(60);
    ASSERT_NE(adopt(), nullptr);
    playOn();
    world->completeMap();
    frames(60);
    // 60 frames of fade-out and one more to reach the main menu.
    frame();
    EXPECT_NE(current<StateMenu>(), nullptr) << "training ends at the main menu";
    EXPECT_EQ(test::readFile("save.json"), saved);
}

TEST_F(ProcessWorldTest, TheCabinetIsPlayedUntilItsGameStops)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    world->openArcade();
    EXPECT_EQ(world->mode, WORLD_ARCADE);
    EXPECT_TRUE(world->cabinet->isOpen());
    // The single-entry list with no game unlocked.
    EXPECT_EQ(world->cabinet->games, std::vector<int>{0}) << "no game unlocked: the out-of-order cabinet";
    frames(30);
    EXPECT_EQ(world->mode, WORLD_ARCADE);
    frame(test::holdMenu);
    EXPECT_FALSE(world->cabinet->isOpen());
    EXPECT_EQ(world->mode, WORLD_PLAYING);
}

TEST_F(ProcessWorldTest, ATeleportStandsThePlayerOnTheTargetAndTheViewJumpsWithIt)
{
    ASSERT_NE(play("Demo", MODE_NAVIGATION), nullptr);
    playOn();
    const sf::FloatRect target(528.0f, 208.0f, 24.0f, 32.0f);
    world->teleport(target);
    Character* player = world->player;
    // The player's position is the standing point for its own size within the target.
    EXPECT_EQ(player->physics.position, rectStandPoint(target, rectSize(player->physics.rect)));
    // The camera takes the new position in the same call, without easing towards it.
    EXPECT_EQ(world->map->camera->view.left, 384.0f) << "the lab's area, at once";
    EXPECT_EQ(world->mode, WORLD_PLAYING);
}

// Under a panel the level is drawn once and then drawn back from the copy:
// the layers show what drawing the whole level again would, title and timer
// included, and a flag that changes under the panel shows at once.
TEST_F(ProcessWorldTest, AStillLevelUnderAPanelIsDrawnBackAsItWasDrawn)
{
    ASSERT_NE(play("Room", MODE_TRAINING), nullptr);
    playOn();
    const struct {
        const char* mode;
        std::function<void()> open;
        std::function<void()> overlay;
    } panels[] = {
        {"pause",   [&] { world->openPauseMenu(); },
         [&] {
             // The pause overlay draws the statistics page under the menu, in that order.
             world->stats->draw();
             world->pauseMenu->draw();
         }                                                                                           },
        {"message", [&] { world->showMessage("UI.Menu.Misc.Back"); }, [&] { world->message->draw(); }},
    };
    for (const auto& panel : panels) {
        // The last frame's layers against the level, title, timer and panel drawn again.
        const auto expectAsDrawnAgain = [&](const char* when) {
            // The layers the last frame left, compared with the level, timer and overlay drawn
            // again over a cleared screen.
            const std::vector<sf::Image> shown = shownLayers();
            screen->clear();
            world->map->draw();
            progress->drawTimer();
            panel.overlay();
            const std::vector<sf::Image> drawn = shownLayers();
            for (size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_TRUE(samePixels(drawn[i], shown[i])) << panel.mode << ", " << when << ": screen layer " << i + 1;
            }
        };
        // Placed at the player's position, inside the view, so its square is on screen.
        Mark* mark = new Mark(world->player->physics.position);
        world->map->effects.push_back(mark);
        frame();
        panel.open();
        frames(3);
        // Three frames under the panel but only two draws in total: one in the play frame and one
        // in the first still frame.
        EXPECT_EQ(2, mark->draws) << panel.mode << ": drawn in play and in the first still frame only";
        // Composed, then shown as composed.
        for (int still = 0; still < 2; ++still) {
            // The window matches a new composition of all layers on two frames in a row.
            EXPECT_TRUE(samePixels(composedAfresh(), windowPixels())) << panel.mode << ": the window, " << still;
            frame();
        }
        expectAsDrawnAgain("still");

        // A new colour, so a redraw changes the pixels that the next comparison reads.
        mark->colour = sf::Color(200, 30, 30, 160);
        world->onFlagChanged();
        frames(2);
        // 4 = the 2 before, plus the level draw inside expectAsDrawnAgain, plus the one redraw
        // caused by the flag change.
        EXPECT_EQ(4, mark->draws) << panel.mode << ": drawn again once after a flag changed";
        EXPECT_TRUE(samePixels(composedAfresh(), windowPixels())) << panel.mode << ": the window after a flag changed";
        expectAsDrawnAgain("after a flag changed");
        // Removed from the map before deletion, so the level never draws a deleted effect.
        world->map->effects.pop_back();
        delete mark;
        frame(test::holdMenu);
        ASSERT_EQ(world->mode, WORLD_PLAYING) << panel.mode;
    }
}

// Shown on the real window, the level under the pause menu comes from the
// composition the screen kept off the window: the same pixels as composing
// every layer afresh, and still those after the layers were given others
// under the same names.
TEST_F(ProcessWorldTest, ThePauseMenuShowsTheStillLevelFromItsCompositionKeptOffTheWindow)
{
    ASSERT_NE(play("Room", MODE_TRAINING), nullptr);
    playOn();
    // Frames now go to the real window, so the window's pixels are read back from it.
    application->setPresenting(true);
    Mark* mark = new Mark(world->player->physics.position);
    world->map->effects.push_back(mark);
    frame();
    world->openPauseMenu();
    frames(3);
    // The composition kept off the window exists only while the level is still under the menu.
    ASSERT_NE(screen->getKeptWorld(), nullptr);
    const sf::Image fresh = composedAfresh();
    EXPECT_TRUE(samePixels(test::shownPixels(*application->getWindow()), fresh)) << "the window under the pause menu";

    sf::Image white;
    // A white picture the size of the front layer's content is drawn over it, so a new composition
    // differs from the kept one.
    white.create(384, 288, sf::Color::White);
    sf::Texture whitePixels;
    ASSERT_TRUE(whitePixels.loadFromImage(white));
    RenderLayer* front = screen->getLayer(Screen::frontLayer);
    front->drawPixels(whitePixels, front->getContent());
    frame();
    EXPECT_FALSE(samePixels(composedAfresh(), fresh)) << "the front layer holds other pixels";
    // The window keeps showing the composition taken when the menu opened, not the front layer's
    // new pixels.
    EXPECT_TRUE(samePixels(test::shownPixels(*application->getWindow()), fresh))
        << "the window still shows the kept composition";
    world->map->effects.pop_back();
    delete mark;
}

TEST_F(ProcessWorldTest, ARestartOnDeathFadesInForAWholeSecondAgain)
{
    ASSERT_NE(play("Room", MODE_NAVIGATION), nullptr);
    playOn();
    // A second fadeIn while playing goes back into the fade mode.
    world->fadeIn();
    EXPECT_EQ(world->mode, WORLD_FADE_IN);
    // 59 frames stay in the fade, and the 60th ends it, a full second as at the start.
    frames(59);
    EXPECT_EQ(world->mode, WORLD_FADE_IN);
    frame();
    EXPECT_EQ(world->mode, WORLD_PLAYING);
}

} // namespace
