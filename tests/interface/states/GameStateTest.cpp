// The game state and its cut-scenes inside the running game: which process
// a stage starts, how a cut-scene shows and ends, what follows the last map,
// and the faults of missing maps and cut-scenes.
#include "core/content/DataCutscene.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/media/MusicPlayer.h"
#include "core/media/Picture.h"
#include "core/media/Slideshow.h"
#include "core/progress/Progress.h"
#include "core/text/TextBlock.h"
#include "core/util/JsonTree.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/processes/ProcessCutscene.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "support/Events.h"
#include "support/GameFixture.h"
#include "support/InterfaceFixture.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

using namespace zev;
using test::brightPixels;

namespace {

class GameStateTest : public test::GameFixture {
protected:
    GameStateTest() { overlays = {test::demoCampaign, "flow/game"}; }

    // A game saved on the demo that moves on to `map`, then the game state.
    void reach(const char* map, int mode, bool intro, bool cutscenes = true)
    {
        if (application->getCurrentState() == STATE_GAME) {
            enter(STATE_MENU);
        }
        json_object_set_branch(dataStore->data, "Settings.Game.Cutscenes", json_boolean(cutscenes));
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        progress->goToMap(map, mode, intro);
        enter(STATE_GAME);
    }

    static Process* process()
    {
        StateGame* game = current<StateGame>();
        return game != nullptr ? game->process : nullptr;
    }

    static ProcessCutscene* cutscene() { return dynamic_cast<ProcessCutscene*>(process()); }
    static ProcessWorld* world() { return dynamic_cast<ProcessWorld*>(process()); }
};

TEST_F(GameStateTest, AMapReachedAnewOpensWithItsIntroOnlyWhereCutScenesApply)
{
    struct Case {
        int mode;
        bool cutscenes;
        bool intro;
        bool playsIntro;
    };
    const Case cases[] = {
        {MODE_DREAM,      true,  true,  true },
        {MODE_NAVIGATION, true,  true,  true },
        {MODE_REPLAY,     true,  true,  false},
        {MODE_DREAM,      false, true,  false},
        {MODE_NAVIGATION, true,  false, false}, // back to where the player came from
    };
    for (const Case& c : cases) {
        reach("Room", c.mode, c.intro, c.cutscenes);
        EXPECT_EQ(cutscene() != nullptr, c.playsIntro) << "mode " << c.mode << ", cut-scenes " << c.cutscenes;
        EXPECT_EQ(world() != nullptr, !c.playsIntro) << "mode " << c.mode;
    }
    enter(STATE_MENU);
    progress->startTraining("Room");
    enter(STATE_GAME);
    EXPECT_NE(world(), nullptr) << "training starts in the world";
}

TEST_F(GameStateTest, ACutSceneShowsItsPictureAboveItsRisingText)
{
    reach("Room", MODE_NAVIGATION, true);
    ProcessCutscene* scene = cutscene();
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(musicPlayer->path, "data/base/music/cutscene.ogg") << "a scene with pictures plays its track";
    const Picture* first = scene->record->slides[0];
    const sf::Image picture = first->texture->copyToImage();
    const float perPicture = scene->slideshow->timer.duration;
    const float lineHeight = scene->text->lineHeight;
    EXPECT_NEAR(perPicture * 2.0f * ProcessCutscene::textSpeed, scene->text->getHeight() + 250.0f - lineHeight, 0.01f)
        << "the pictures last until the last line has risen to y 350";
    const int half = static_cast<int>(perPicture * 60.0f / 2.0f);
    int textSeen = 0;
    for (int f = 1; f < half; ++f) {
        frame();
        const sf::Image pixels = interfacePixels();
        ASSERT_EQ(brightPixels(pixels, sf::IntRect(0, 320, 800, 30)), 0) << "no text above y 350, frame " << f;
        textSeen += brightPixels(pixels, sf::IntRect(0, 350, 800, 250));
    }
    EXPECT_GT(textSeen, 0);
    // Halfway through its time the first picture shows in full, centred on (400, 200).
    const sf::Vector2u size = picture.getSize();
    const sf::Image pixels = interfacePixels();
    const int left = 400 - static_cast<int>(size.x) / 2;
    const int top = 200 - static_cast<int>(size.y) / 2;
    EXPECT_EQ(pixels.getPixel(400, 200), picture.getPixel(size.x / 2, size.y / 2));
    EXPECT_EQ(pixels.getPixel(left, top), picture.getPixel(0, 0));
    EXPECT_EQ(pixels.getPixel(left - 1, top).a, 0);
}

TEST_F(GameStateTest, AKeySkipsTheCutSceneOnceButNotInTheFirstPoll)
{
    reach("Room", MODE_NAVIGATION, true);
    ASSERT_NE(cutscene(), nullptr);
    send(test::keyEvent(sf::Keyboard::Space));
    ASSERT_NE(cutscene(), nullptr) << "the press that started the scene does not end it";
    EXPECT_EQ(progress->stage, STAGE_INTRO);
    send(test::keyEvent(sf::Keyboard::Space));
    EXPECT_EQ(progress->stage, STAGE_WORLD);
    EXPECT_NE(world(), nullptr) << "the world follows in the same frame";

    // A key in the very frame the pictures end advances the stage once only.
    reach("Room", MODE_NAVIGATION, true);
    ProcessCutscene* scene = cutscene();
    ASSERT_NE(scene, nullptr);
    frame();
    scene->slideshow->index = static_cast<int>(scene->record->slides.size()) - 1;
    scene->slideshow->timer.left = 0.001f;
    application->queueEvent(test::mouseButtonEvent(sf::Mouse::Left, 10, 10));
    application->queueEvent(test::joystickButtonEvent(1));
    frame();
    EXPECT_EQ(progress->stage, STAGE_WORLD);
    EXPECT_NE(world(), nullptr);
    EXPECT_EQ(std::string(progress->map->name), "Room");
}

TEST_F(GameStateTest, TheLastMapEndsOnTheFinishPageAndTrainingAtTheMenu)
{
    reach("Lobby", MODE_NAVIGATION, false);
    ASSERT_NE(world(), nullptr);
    frames(61);
    world()->completeMap();
    frames(60);
    ASSERT_NE(cutscene(), nullptr) << "the closing cut-scene first";
    frame();
    send(test::keyEvent(sf::Keyboard::Space));
    frame();
    EXPECT_NE(current<StateFinish>(), nullptr);

    enter(STATE_MENU);
    progress->startTraining("Room");
    enter(STATE_GAME);
    ASSERT_NE(world(), nullptr);
    frames(61);
    world()->completeMap();
    frames(61);
    EXPECT_NE(current<StateMenu>(), nullptr);
}

class GameFaultTest : public test::GameFixture {
protected:
    GameFaultTest() { overlays = {test::demoCampaign, "flow/faults"}; }

    // The next start takes the save game as it was written: its sum matches.
    void expectSaveIntact()
    {
        const std::string saved = test::readFile("save.json");
        restart();
        EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'save.json'"), 0);
        EXPECT_EQ(test::readFile("save.json"), saved);
    }
};

// The campaign's start has no record: the save game cannot fall back further.
TEST_F(GameFaultTest, WithoutAMapToPlayTheGameGoesBackToTheMenu)
{
    json_t* payload = json_pack("{s:b, s:s}", "New", 1, "Difficulty", "easy");
    menuStartGame(nullptr, payload);
    json_decref(payload);
    frame();
    EXPECT_EQ(countLines("ERR", "There is no map to play"), 1);
    EXPECT_EQ(application->getCurrentState(), STATE_GAME);
    frames(2);
    EXPECT_NE(current<StateMenu>(), nullptr);
    EXPECT_EQ(countLines("ERR", "There is no map to play"), 1);
    expectSaveIntact();
}

// A dream level entered first has no origin to wake up to.
TEST_F(GameFaultTest, LeavingToAnEmptyOriginFindsNoMapAndGoesBackToTheMenu)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->goToMap("Silent", MODE_DREAM, false);
    enter(STATE_GAME);
    StateGame* game = current<StateGame>();
    ASSERT_NE(game, nullptr);
    ProcessWorld* world = dynamic_cast<ProcessWorld*>(game->process);
    ASSERT_NE(world, nullptr);
    frames(61);
    world->openPauseMenu();
    world->leaveMap();
    frames(60);
    EXPECT_EQ(countLines("ERR", "Map \"\" is not found"), 1);
    EXPECT_EQ(countLines("ERR", "There is no map to play"), 1);
    frames(2);
    EXPECT_NE(current<StateMenu>(), nullptr);
    expectSaveIntact();
}

TEST_F(GameFaultTest, AMapWithoutItsPlayerGoesBackToTheMenu)
{
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->goToMap("Unmanned", MODE_NAVIGATION, false);
    enter(STATE_GAME);
    EXPECT_EQ(countLines("ERR", "Map \"Unmanned\" has no player"), 1);
    frames(2);
    EXPECT_NE(current<StateMenu>(), nullptr);
    expectSaveIntact();
}

// A map that loads but holds its player nowhere it could play or be seen
// (a Tiled file that cannot be read, a spawn tile off the map) is not
// started: only the window's close would end such a level.
TEST_F(GameFaultTest, AMapThatCannotBePlayedGoesBackToTheMenu)
{
    struct Case {
        const char* what;
        const char* map;
        sf::Vector2i spawn;
    };
    // The schema holds a record's spawn at 0 or more, so the rows set it here.
    const Case cases[] = {
        {"a file that cannot be read", "Unread", {3, 14} },
        {"a spawn left of the map",    "Beyond", {-1, 14}},
        {"a spawn right of the map",   "Beyond", {24, 14}},
        {"a spawn above the map",      "Beyond", {3, -1} },
        {"a spawn below the map",      "Beyond", {3, 18} },
    };
    for (const Case& c : cases) {
        const std::string line = std::string("Map \"") + c.map + "\" cannot be played";
        database->getMap(c.map)->spawn = c.spawn;
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        progress->goToMap(c.map, MODE_NAVIGATION, false);
        enter(STATE_GAME);
        EXPECT_EQ(countLines("ERR", line), 1) << c.what;
        ASSERT_NE(current<StateGame>(), nullptr) << c.what;
        EXPECT_EQ(current<StateGame>()->process, nullptr) << c.what;
        frames(2, test::holdMenu);
        EXPECT_NE(current<StateMenu>(), nullptr) << c.what;
        EXPECT_EQ(countLines("ERR", line), 1) << c.what;
        expectSaveIntact();
    }

    // The far corner tile is still on the map.
    database->getMap("Beyond")->spawn = sf::Vector2i(23, 17);
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->goToMap("Beyond", MODE_NAVIGATION, false);
    enter(STATE_GAME);
    ASSERT_NE(current<StateGame>(), nullptr);
    EXPECT_NE(dynamic_cast<ProcessWorld*>(current<StateGame>()->process), nullptr);
    EXPECT_EQ(countLines("ERR", "Map \"Beyond\" cannot be played"), 0);
}

TEST_F(GameFaultTest, AMissingCutSceneEndsInItsFirstFrameAndMovesTheStageOnOnce)
{
    EXPECT_EQ(countLines("ERR", "Object 'Gone' is not found"), 2) << "the map record's two lookups";
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->goToMap("Silent", MODE_NAVIGATION, true);
    ASSERT_EQ(progress->stage, STAGE_INTRO);
    enter(STATE_GAME);
    StateGame* game = current<StateGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(dynamic_cast<ProcessWorld*>(game->process), nullptr) << "the world follows in the same frame";
    EXPECT_EQ(progress->stage, STAGE_WORLD);
    EXPECT_STREQ(musicPlayer->path, "data/base/music/cave.ogg") << "no music of its own, the map's";
    expectSaveIntact();
}

} // namespace
