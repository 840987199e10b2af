// The game state and its cut-scenes inside the running game: which process
// a stage starts, how a cut-scene shows and ends, what follows a completed
// map and the last one, a game closed after a goal, the banner over a scene,
// and the faults of missing maps and cut-scenes.
#include "core/app/PopupBase.h"
#include "core/app/Style.h"
#include "core/content/DataCutscene.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/media/MusicPlayer.h"
#include "core/media/Picture.h"
#include "core/media/RectangleShape.h"
#include "core/media/Slideshow.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/FontStyle.h"
#include "core/text/TextBlock.h"
#include "core/util/JsonTree.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/panels/AchievementPopup.h"
#include "interface/processes/ProcessCutscene.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "support/Events.h"
#include "support/GameFixture.h"
#include "support/InterfaceFixture.h"
#include "world/map/Map.h"
#include "world/objects/MapObject.h"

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

    // A closing scene ends on a key too, and moves nothing on: its map was
    // completed at the goal, and the next map's intro follows.
    frames(60);
    world()->completeMap();
    frames(60);
    ASSERT_NE(cutscene(), nullptr);
    EXPECT_TRUE(cutscene()->closing);
    const std::string saved = test::readFile("save.json");
    frame();
    send(test::keyEvent(sf::Keyboard::Space));
    ASSERT_NE(cutscene(), nullptr);
    EXPECT_EQ(cutscene()->record, database->getMap("Lobby")->intro);
    EXPECT_EQ(progress->stage, STAGE_INTRO);
    EXPECT_EQ(test::readFile("save.json"), saved);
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
    EXPECT_EQ(test::readFile("save.json"), "{}");

    enter(STATE_MENU);
    progress->startTraining("Room");
    enter(STATE_GAME);
    ASSERT_NE(world(), nullptr);
    frames(61);
    world()->completeMap();
    frames(61);
    EXPECT_NE(current<StateMenu>(), nullptr);
}

// The map is completed, and saved, at its goal. A game closed during the
// closing cut-scene that follows (in a replay, which has none, as the next
// world begins) goes on where the completed map led, as any continued save
// does: in the world of the next map, or of the one a replay came from; after
// the final map, on the finish page.
TEST_F(GameStateTest, AGameClosedAfterTheGoalContinuesWhereTheCompletedMapLed)
{
    struct Case {
        const char* what;
        const char* origin;
        const char* map;
        int mode;
        const char* leadsTo; // none: the finish page
    };
    const Case cases[] = {
        {"navigation",    "Room", "Demo",  MODE_NAVIGATION, "Final"},
        {"a dream",       "Room", "Demo",  MODE_DREAM,      "Final"},
        {"a replay",      "Room", "Demo",  MODE_REPLAY,     "Room" },
        {"the final map", "Room", "Final", MODE_NAVIGATION, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (application->getCurrentState() == STATE_GAME) {
            enter(STATE_MENU);
        }
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        progress->goToMap(c.origin, MODE_NAVIGATION, false);
        progress->goToMap(c.map, c.mode, false);
        enter(STATE_GAME);
        ASSERT_NE(world(), nullptr);
        frames(61);
        world()->completeMap();
        frames(60);
        if (c.mode == MODE_REPLAY) {
            ASSERT_NE(world(), nullptr) << "no cut-scene in a replay";
        } else {
            ASSERT_NE(cutscene(), nullptr);
            EXPECT_EQ(cutscene()->record, database->getMap(c.map)->outro);
        }
        json_t* saved = json_load_file("save.json", 0, nullptr);
        EXPECT_TRUE(json_is_true(json_object_get_branchf(saved, "Map.%s.Finished", c.map)));
        json_decref(saved);

        send(test::closeEvent());
        ASSERT_FALSE(application->getWindow()->isOpen());
        restart();
        EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'save.json'"), 0);
        ASSERT_FALSE(progress->isDefaultCache()) << "the menu offers Continue";
        json_t* payload = json_pack("{s:b}", "New", 0);
        menuStartGame(nullptr, payload);
        json_decref(payload);
        frame();
        if (c.leadsTo == nullptr) {
            EXPECT_NE(current<StateFinish>(), nullptr);
            EXPECT_EQ(test::readFile("save.json"), "{}") << "emptied by the finish page, as at the campaign's end";
            continue;
        }
        ASSERT_NE(world(), nullptr) << "straight into the world";
        EXPECT_STREQ(world()->map->data->name, c.leadsTo);
        EXPECT_EQ(progress->mode, MODE_NAVIGATION);
        EXPECT_TRUE(progress->isMapFinished(c.map));
    }
}

// The shipped cave's time unlocks its achievement at the goal. The banner
// rises during the fade-out, waits, unseen, while the closing cut-scene and
// the next map's intro run, and shows again once they are over. Banner in
// half see-through magenta, the scenes' text in green: a pixel where both
// drew has red and green.
TEST_F(GameStateTest, TheBannerOfAnAchievementAtTheGoalNeverCoversTheCutScenesText)
{
    // The hub's own intro has no pictures; this one is ended by a key while its
    // text rises past the banner's place.
    database->getMap("Base")->intro = database->getMap("Cave")->outro;
    reach("Cave", MODE_NAVIGATION, false);
    ASSERT_NE(world(), nullptr);
    frames(61);
    AchievementPopup* popup = dynamic_cast<AchievementPopup*>(achievementPopup);
    ASSERT_NE(popup, nullptr);
    const sf::Color magenta(255, 0, 255, 128);
    popup->box->setFillColor(magenta);
    popup->box->setOutlineColor(magenta);
    popup->text->setFillColor(magenta);
    ASSERT_NE(style->cutscene, nullptr);
    style->cutscene->colour = sf::Color(0, 255, 0);
    world()->completeMap();
    ASSERT_TRUE(records->isUnlocked(ACHIEVEMENT_CAVE));
    frame();
    ASSERT_NE(popup->icon, nullptr);
    popup->icon->sprite->setColor(sf::Color(255, 0, 255));

    // Where the banner can be only it and the scenes' text draw.
    const sf::IntRect bannerPlace(440, 520, 360, 80);
    enum Phase { beforeScene, inScene, afterScene };
    int bannerFrames[3] = {};
    int textFrames = 0;
    int shared = 0;
    const auto look = [&](Phase phase) {
        const sf::Image pixels = interfacePixels();
        int banner = 0;
        int text = 0;
        for (int y = bannerPlace.top; y < bannerPlace.top + bannerPlace.height; ++y) {
            // RGBA bytes of the row's part.
            const sf::Uint8* rgba = pixels.getPixelsPtr() + (y * 800 + bannerPlace.left) * 4;
            for (const sf::Uint8* end = rgba + bannerPlace.width * 4; rgba < end; rgba += 4) {
                shared += rgba[0] > 0 && rgba[1] > 0;
                banner += rgba[0] > 0 && rgba[1] == 0;
                text += rgba[1] > 0 && rgba[0] == 0;
            }
        }
        bannerFrames[phase] += banner > 0;
        textFrames += text > 0;
    };
    const auto watch = [&](int count, Phase phase) {
        for (int f = 0; f < count; ++f) {
            frame();
            look(phase);
        }
    };
    // The last frames of the fade-out, the outro built in the last.
    frames(57);
    watch(2, beforeScene);
    ASSERT_NE(cutscene(), nullptr);
    watch(120, inScene);
    // Keys end both scenes, the intro in a frame that still draws its text.
    send(test::keyEvent(sf::Keyboard::Space));
    look(inScene);
    ASSERT_NE(cutscene(), nullptr);
    watch(40, inScene);
    send(test::keyEvent(sf::Keyboard::Space));
    look(inScene);
    ASSERT_NE(world(), nullptr);
    watch(5, afterScene);
    EXPECT_EQ(shared, 0);
    EXPECT_GT(textFrames, 120);
    EXPECT_EQ(bannerFrames[beforeScene], 2) << "the banner rose at the goal";
    EXPECT_EQ(bannerFrames[inScene], 0);
    EXPECT_EQ(bannerFrames[afterScene], 5) << "and shows again after the scenes";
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
// (a Tiled file that cannot be read, a start off the map) is not started:
// only the window's close would end such a level. The player starts at the
// saved checkpoint when the map has it, else on the spawn tile.
TEST_F(GameFaultTest, AMapThatCannotBePlayedGoesBackToTheMenu)
{
    struct Case {
        const char* what;
        const char* map;
        sf::Vector2i spawn;
        int checkpoint;
        bool plays;
    };
    // The schema holds a record's spawn at 0 or more, so the rows set it here.
    // Outpost (the demo's cave and lab) is 48 tiles wide, its checkpoint 101 on the hill.
    const Case cases[] = {
        {"a file that cannot be read",                   "Unread",  {3, 14},  -1,  false},
        {"a spawn left of the map",                      "Beyond",  {-1, 14}, -1,  false},
        {"a spawn right of the map",                     "Beyond",  {24, 14}, -1,  false},
        {"a spawn above the map",                        "Beyond",  {3, -1},  -1,  false},
        {"a spawn below the map",                        "Beyond",  {3, 18},  -1,  false},
        {"the far corner tile",                          "Beyond",  {23, 17}, -1,  true },
        {"a checkpoint on the map, the spawn off it",    "Outpost", {48, 14}, 101, true },
        {"a checkpoint the map lacks, the spawn off it", "Outpost", {48, 14}, 7,   false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (application->getCurrentState() == STATE_GAME) {
            enter(STATE_MENU);
        }
        const std::string line = std::string("Map \"") + c.map + "\" cannot be played";
        database->getMap(c.map)->spawn = c.spawn;
        progress->newGame(DIFFICULTY_EASY);
        progress->load();
        progress->goToMap(c.map, MODE_NAVIGATION, false);
        progress->setCheckpoint(c.checkpoint);
        enter(STATE_GAME);
        ASSERT_NE(current<StateGame>(), nullptr);
        if (c.plays) {
            const ProcessWorld* world = dynamic_cast<ProcessWorld*>(current<StateGame>()->process);
            ASSERT_NE(world, nullptr);
            EXPECT_EQ(world->start,
                      c.checkpoint == -1 ? world->map->start : world->map->findObjectById(101)->body.rect);
            EXPECT_EQ(countLines("ERR", line), 0);
            continue;
        }
        EXPECT_EQ(countLines("ERR", line), 1);
        EXPECT_EQ(current<StateGame>()->process, nullptr);
        frames(2, test::holdMenu);
        EXPECT_NE(current<StateMenu>(), nullptr);
        EXPECT_EQ(countLines("ERR", line), 1);
        expectSaveIntact();
    }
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
