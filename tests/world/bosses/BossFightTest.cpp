// Boss fights in the running game: the real game state and world process on
// a two-map campaign (a patient main boss, then a boss beaten at once), the
// player walking in with the controls and pressing the buttons the boss
// enables, until the map completes and the save game moves on.
#include "core/content/DataMap.h"
#include "core/data/DataStore.h"
#include "core/progress/Progress.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "support/GameFixture.h"
#include "world/bosses/BossMain.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/objects/MapObjectButton.h"
#include "world/weapons/Projectile.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdio>
#include <string>

using namespace zev;
using namespace zev::test;

namespace {

const int framesPerSecond = 60;

// The boss's shots wait a minute before they move: they count, and never hurt.
class BossFightTest : public GameFixture {
protected:
    BossFightTest() { overlays = {"bosses"}; }

    // The campaign over the boss rooms, without the broken records of the fault tests.
    void prepareData() override
    {
        copyTree(ORBISCA_TEST_DIR "/fixtures/bossfight", "data/base");
        std::remove("data/base/json/boss/broken.json");
        std::remove("data/base/json/weapon/broken.json");
    }

    void SetUp() override
    {
        GameFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        seedRandom(1);
        json_object_set_branch(dataStore->data, "Settings.Game.Cutscenes", json_false());
    }

    static ProcessWorld* world()
    {
        StateGame* game = current<StateGame>();
        return game != nullptr ? dynamic_cast<ProcessWorld*>(game->process) : nullptr;
    }

    static Boss* boss()
    {
        ProcessWorld* process = world();
        return process != nullptr && !process->map->bosses.empty() ? process->map->bosses[0] : nullptr;
    }

    static BossMain* mainBoss() { return dynamic_cast<BossMain*>(boss()); }

    // A new game at the difficulty, as the menu's row starts it.
    void newGame(const char* difficulty)
    {
        json_t* payload = json_pack("{s:b, s:s}", "New", 1, "Difficulty", difficulty);
        menuStartGame(nullptr, payload);
        json_decref(payload);
        frame();
    }

    // Past the fade-in, then right until the fight has started.
    void walkIntoTheArena()
    {
        ASSERT_NE(world(), nullptr);
        ASSERT_TRUE(framesUntil([] { return world()->mode == WORLD_PLAYING; }, 2 * framesPerSecond));
        ASSERT_NE(boss(), nullptr);
        ASSERT_TRUE(framesUntil([] { return boss()->active; }, 10 * framesPerSecond, holdRight))
            << "x " << world()->player->physics.position.x;
    }

    // Frames that also note boulders and completions: what the fight shows a player.
    void play(int count = 1, HeldActions held = holdNothing)
    {
        for (int i = 0; i < count; ++i) {
            const BossMain* before = mainBoss();
            const int state = before != nullptr ? before->state : -1;
            const int mode = world() != nullptr ? world()->mode : -1;
            frame(held);
            ++frameCount;
            const BossMain* after = mainBoss();
            if (after != nullptr && after->state != state) {
                boulders += after->state == BOSS_BOULDER ? 1 : 0;
                lastHitFrame = after->state == BOSS_DYING ? frameCount : lastHitFrame;
            }
            if (world() != nullptr && mode == WORLD_PLAYING && world()->mode == WORLD_FADE_OUT) {
                ++completions;
                completedFrame = frameCount;
            }
        }
    }

    bool playUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            play();
        }
        return done();
    }

    // The player on the button for one frame, then back where it stood.
    void step(const MapObjectButton* button)
    {
        Character* player = world()->player;
        const sf::FloatRect back = player->physics.rect;
        player->teleport(button->body.rect);
        player->physics.velocity = sf::Vector2f(0.f, 0.f);
        play();
        player->teleport(back);
        player->physics.velocity = sf::Vector2f(0.f, 0.f);
    }

    static MapObjectButton* enabledButton()
    {
        for (MapObjectButton* each : boss()->buttons) {
            if (each->enabled && !each->pressed) {
                return each;
            }
        }
        return nullptr;
    }

    static MapObjectButton* disabledButton()
    {
        for (MapObjectButton* each : boss()->buttons) {
            if (!each->enabled) {
                return each;
            }
        }
        return nullptr;
    }

    // Each attack fires its first volley; then a disabled button is tried,
    // and each enabled one pressed in turn, until the boss is dying.
    void fightToTheEnd()
    {
        while (mainBoss() != nullptr && mainBoss()->state != BOSS_DYING) {
            ASSERT_TRUE(playUntil([] { return mainBoss()->state == BOSS_ATTACK && !world()->map->projectiles.empty(); },
                                  6 * framesPerSecond))
                << "attack " << mainBoss()->attack << " fired";
            const MapObjectButton* idle = disabledButton();
            ASSERT_NE(idle, nullptr);
            step(idle);
            EXPECT_FALSE(idle->pressed) << "a disabled button ignores the touch";
            ASSERT_EQ(BOSS_ATTACK, mainBoss()->state);
            for (MapObjectButton* next = enabledButton(); next != nullptr; next = enabledButton()) {
                step(next);
            }
            ASSERT_EQ(BOSS_BOULDER, mainBoss()->state);
            EXPECT_TRUE(world()->map->projectiles.empty());
            ASSERT_TRUE(playUntil([] { return mainBoss()->state != BOSS_BOULDER; }, 4 * framesPerSecond));
        }
    }

    static json_t* savedGame() { return json_load_file("save.json", 0, nullptr); }

    static std::string member(json_t* root, const char* path)
    {
        char* text = json_dumps(json_object_get_branch(root, path), JSON_ENCODE_ANY | JSON_COMPACT);
        const std::string result = text != nullptr ? text : "(none)";
        std::free(text);
        return result;
    }

    // Only the store's not-running line.
    static void expectCleanLog()
    {
        EXPECT_EQ(1, countLines("WARN", "Steam is not running"));
        EXPECT_EQ(1, problemLines()) << readFile("log.txt");
    }

    void resetCounts()
    {
        frameCount = 0;
        boulders = 0;
        completions = 0;
        lastHitFrame = 0;
        completedFrame = 0;
    }

    int frameCount = 0;
    int boulders = 0;
    int completions = 0;
    int lastHitFrame = 0;
    int completedFrame = 0;
};

TEST_F(BossFightTest, EachDifficultyWinsWithItsBouldersAndTheMapCompletesOnceThreeSecondsAfterTheLast)
{
    struct Run {
        const char* difficulty;
        bool training;
        int boulders;
    };
    const Run runs[] = {
        {"easy",   false, 3},
        {"normal", false, 6},
        {"hard",   false, 9},
        {"easy",   true,  9}, // training plays at easy: its rounds come from the mode
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.difficulty) + (run.training ? " training" : ""));
        enter(STATE_MENU);
        const std::string saveBefore = readFile("save.json");
        if (run.training) {
            progress->startTraining("BossFight");
            enter(STATE_GAME);
        } else {
            newGame(run.difficulty);
        }
        resetCounts();
        walkIntoTheArena();
        ASSERT_NE(mainBoss(), nullptr);
        EXPECT_EQ(static_cast<size_t>(run.boulders), mainBoss()->queue.size());
        fightToTheEnd();
        ASSERT_TRUE(
            playUntil([] { return world() == nullptr || world()->mode != WORLD_PLAYING; }, 4 * framesPerSecond));
        play(10);
        EXPECT_EQ(run.boulders, boulders);
        EXPECT_EQ(1, completions);
        EXPECT_NEAR(3.f, static_cast<float>(completedFrame - lastHitFrame) / framesPerSecond, 2.5f / framesPerSecond)
            << "fifteen explosions 0.2 s apart";

        // Past the fade-out: the next map, or the menu after training.
        play(2 * framesPerSecond);
        if (run.training) {
            EXPECT_NE(current<StateMenu>(), nullptr);
            EXPECT_EQ(saveBefore, readFile("save.json")) << "training leaves the save game alone";
            continue;
        }
        ASSERT_NE(world(), nullptr);
        EXPECT_STREQ("BossAfter", world()->map->data->name);
        json_t* save = savedGame();
        ASSERT_NE(save, nullptr);
        EXPECT_EQ("true", member(save, "Flags.BeatenBossFight"));
        EXPECT_EQ("true", member(save, "Map.BossFight.Finished"));
        EXPECT_EQ("\"BossAfter\"", member(save, "Current.Map"));
        EXPECT_EQ("\"" + std::string(run.difficulty) + "\"", member(save, "Difficulty"));
        json_decref(save);
    }
    expectCleanLog();
}

TEST_F(BossFightTest, TheNoneBossCompletesItsMapInTheFrameAfterTheArenaEntry)
{
    enter(STATE_MENU);
    progress->newGame(DIFFICULTY_EASY);
    progress->load();
    progress->goToMap("BossAfter", MODE_NAVIGATION, false);
    enter(STATE_GAME);
    walkIntoTheArena();
    EXPECT_EQ(WORLD_PLAYING, world()->mode) << "the entry comes in the touches, after the removal pass";
    play();
    EXPECT_EQ(1, completions);
    EXPECT_EQ(WORLD_FADE_OUT, world()->mode);
    play(framesPerSecond);
    EXPECT_EQ(1, completions);
    expectCleanLog();
}

// The Menu press in the frame of the last explosion pauses before the boss
// asks to complete: the completion comes after the game resumes, once.
TEST_F(BossFightTest, APauseInTheLastExplosionsFrameDelaysTheCompletionUntilResumed)
{
    enter(STATE_MENU);
    newGame("easy");
    resetCounts();
    walkIntoTheArena();
    mainBoss()->queue.resize(1);
    fightToTheEnd();
    const float step = static_cast<float>(FrameStepper::sixtieth) / 1.0e6f;
    ASSERT_TRUE(playUntil(
        [&] { return mainBoss()->counter == BossMain::deathExplosions - 1 && mainBoss()->timer.left <= step; },
        4 * framesPerSecond));
    play(1, holdMenu);
    EXPECT_EQ(BossMain::deathExplosions, mainBoss()->counter);
    EXPECT_TRUE(mainBoss()->defeated);
    EXPECT_EQ(WORLD_PAUSE, world()->mode);
    play(30);
    EXPECT_EQ(0, completions) << "paused";
    play(1, holdMenu);
    play(2);
    EXPECT_EQ(1, completions);
    play(2 * framesPerSecond);
    EXPECT_EQ(1, completions);
    ASSERT_NE(world(), nullptr);
    EXPECT_STREQ("BossAfter", world()->map->data->name) << "completed once: one map on";
    expectCleanLog();
}

} // namespace
