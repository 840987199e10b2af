// The flow's two-map campaign played from the title to the credits, in-process:
// fixed steps, scripted controls, a seeded random generator and window
// events queued into the application's poll, as a player would play it.
#include "core/content/DataMap.h"
#include "core/media/MusicPlayer.h"
#include "core/progress/Checksum.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "core/text/TextBlock.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/panels/PanelLevels.h"
#include "interface/panels/PanelMessage.h"
#include "interface/processes/ProcessCutscene.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateCredits.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "interface/states/StateStart.h"
#include "support/Events.h"
#include "support/GameFixture.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

using namespace zev;
using namespace zev::test;

namespace {

// One stretch of the route: frames holding the same controls, the world's
// mode expected after them (-1: not checked) and, in a message, its token.
struct Leg {
    // How many frames the leg holds its controls; each goes through play, so the frames the world
    // spends playing are counted.
    int frames;
    HeldActions held;
    // Compared with the world's mode after the leg's last frame; a negative value skips the world
    // and mode checks.
    int mode;
    const char* what;
    const char* message = nullptr;
};

// One fixed frame step in seconds: FrameStepper::sixtieth taken as microseconds. The play times in
// the save and the records are checked against playingFrames times this.
const float step = static_cast<float>(FrameStepper::sixtieth) / 1.0e6f;

class CampaignTest : public GameFixture {
protected:
    // The data overlay this fixture plays: the demo campaign, whose two maps the route below
    // walks.
    CampaignTest() { overlays = {demoCampaign}; }

    void SetUp() override
    {
        GameFixture::SetUp();
        // A fixed seed makes every run draw the same random numbers, so the route's frame counts
        // and the door positions repeat from run to run.
        seedRandom(1);
    }

    static Process* process()
    {
        // Null while the current state is not the game, as on the title, the menu or the finish
        // page.
        StateGame* game = current<StateGame>();
        return game != nullptr ? game->process : nullptr;
    }

    // Also null while the game's process is a cutscene rather than the world, as during the intro
    // and the outros.
    static ProcessWorld* world() { return dynamic_cast<ProcessWorld*>(process()); }

    // Frames that also count those the world spends playing, the frames
    // whose game step the play time adds up.
    void play(int count, HeldActions held = holdNothing)
    {
        for (int i = 0; i < count; ++i) {
            // The mode is read before the frame. A frame counts when the world was playing as it
            // began: the frame that leaves playing for a fade-out is counted, and the frame that
            // enters playing is not.
            const ProcessWorld* before = world();
            if (before != nullptr && before->mode == WORLD_PLAYING) {
                ++playingFrames;
            }
            frame(held);
        }
    }

    // Plays each leg in order and checks it after its last frame. A failed ASSERT returns only
    // from walk, so the test body goes on to its own asserts.
    void walk(const std::vector<Leg>& route)
    {
        for (const Leg& leg : route) {
            play(leg.frames, leg.held);
            if (leg.mode >= 0) {
                ASSERT_NE(world(), nullptr) << leg.what;
                // The player's position is printed so that a leg ending in the wrong mode shows
                // where the walk went astray.
                ASSERT_EQ(world()->mode, leg.mode) << leg.what << " (x " << world()->player->physics.position.x
                                                   << ", y " << world()->player->physics.position.y << ")";
            }
            if (leg.message != nullptr) {
                // Compared with the loaded language's text for the token, not with the token name
                // itself.
                EXPECT_EQ(world()->message->text->content, language->getToken(leg.message)) << leg.what;
            }
        }
    }

    // The names of the rows of the menu's folder on screen.
    static std::vector<std::string> menuRows()
    {
        std::vector<std::string> names;
        StateMenu* menu = current<StateMenu>();
        if (menu != nullptr) {
            // Only the folder open in the menu, so after choosing Play these are the Play folder's
            // rows and not the main menu's.
            for (MenuItem* row : menu->menu->current->children) {
                names.push_back(row->name);
            }
        }
        return names;
    }

    // Read fresh from disk at each call. The caller must json_decref the result.
    static json_t* savedGame() { return json_load_file("save.json", 0, nullptr); }

    static std::string member(json_t* root, const char* path)
    {
        // Compact and with JSON_ENCODE_ANY, so a scalar dumps as its bare JSON text: a string
        // keeps its quotes ("\"Final\""), a boolean is true or false.
        char* text = json_dumps(json_object_get_branch(root, path), JSON_ENCODE_ANY | JSON_COMPACT);
        const std::string result = text != nullptr ? text : "(none)";
        std::free(text);
        return result;
    }

    void expectCleanLog(const char* run)
    {
        // The store's not-running warning must appear exactly once and be the only problem line;
        // on failure the whole log is printed.
        EXPECT_EQ(countLines("WARN", "Steam is not running"), 1) << run;
        EXPECT_EQ(problemLines(), 1) << run << ": only the store's not-running line\n" << readFile("log.txt");
    }

    // Not reset by restart, so by the end it holds the playing frames of both starts, which is
    // what the records' campaign time is checked against.
    int playingFrames = 0;
};

TEST_F(CampaignTest, FromTheTitleThroughBothMapsToTheCredits)
{
    // 1. Four keys pass the title's pictures; the menu offers a new game.
    frame();
    // The first frame brings up the start state, with its title pictures.
    ASSERT_NE(current<StateStart>(), nullptr);
    frame(); // the poll that the new state blocks
    // One Space per title picture, all queued before the frame that handles them.
    for (int i = 0; i < 4; ++i) {
        send(keyEvent(sf::Keyboard::Space));
    }
    frame();
    ASSERT_NE(current<StateMenu>(), nullptr);
    // Rows are compared by their token names. There is no Continue row yet, because no save
    // exists.
    EXPECT_EQ(menuRows(),
              (std::vector<std::string>{"UI.Menu.Play.Start", "UI.Menu.Options.Name", "UI.Menu.Main.Records",
                                        "UI.Menu.Main.Credits", "UI.Menu.Misc.Exit"}));
    // An empty frame comes before each Jump frame, so every Jump begins from released controls.
    frame();
    frame(holdJump); // into "New game"
    frame();
    frame(holdJump); // Easy
    frame();
    ASSERT_NE(current<StateGame>(), nullptr);

    // 2. The demo's intro; a key skips it.
    ProcessCutscene* intro = dynamic_cast<ProcessCutscene*>(process());
    ASSERT_NE(intro, nullptr);
    EXPECT_STREQ(musicPlayer->path, "data/base/music/cutscene.ogg");
    // After 30 frames of the intro, the queued Space skips it into the world on the Demo map.
    frames(30);
    send(keyEvent(sf::Keyboard::Space));
    ASSERT_NE(world(), nullptr);
    EXPECT_STREQ(world()->map->data->name, "Demo");

    // 3. The route: the guide, the bed, the cabinet, both doors, the arch,
    // a pause, and over the barrier to the goal.
    walk({
        {61,  holdNothing, WORLD_PLAYING, "the fade-in",                  nullptr                    },
        {7,   holdRight,   WORLD_PLAYING, "up to the guide",              nullptr                    },
        {1,   holdUp,      WORLD_MESSAGE, "the guide's greeting",         "Game.Message.GuideHello"  },
        {1,   holdJump,    WORLD_PLAYING, "Jump closes the message",      nullptr                    },
        {1,   holdNothing, WORLD_PLAYING, "",                             nullptr                    },
        {1,   holdUp,      WORLD_MESSAGE, "the guide's second line",      "Game.Message.GuideAgain"  },
        {1,   holdJump,    WORLD_PLAYING, "",                             nullptr                    },
        {9,   holdLeft,    WORLD_PLAYING, "back to the bed",              nullptr                    },
        {1,   holdUp,      WORLD_MESSAGE, "the dream message",            "Game.Message.BedFreshener"},
        {1,   holdJump,    WORLD_PLAYING, "",                             nullptr                    },
        {135, holdRight,   WORLD_PLAYING, "over the hill to the cabinet", nullptr                    },
        {1,   holdUp,      WORLD_ARCADE,  "the cabinet",                  nullptr                    },
        {1,   holdNothing, WORLD_ARCADE,  "",                             nullptr                    },
        {1,   holdMenu,    WORLD_PLAYING, "Menu leaves the cabinet",      nullptr                    },
        {14,  holdRight,   WORLD_PLAYING, "to the door",                  nullptr                    },
        {1,   holdUp,      WORLD_PLAYING, "through the door",             nullptr                    },
    });
    // Going up through the door puts the player on the matching door: x 524 on the lab's door,
    // then back through at x 324 on the cave's door.
    ASSERT_FLOAT_EQ(world()->player->physics.position.x, 524.0f) << "on the lab's door";
    walk({
        {1, holdNothing, WORLD_PLAYING, ""               },
        {1, holdUp,      WORLD_PLAYING, "back through it"},
    });
    ASSERT_FLOAT_EQ(world()->player->physics.position.x, 324.0f) << "on the cave's door";
    walk({
        {1,  holdNothing, WORLD_PLAYING,      ""                       },
        {1,  holdUp,      WORLD_PLAYING,      "and into the lab again" },
        {20, holdRight,   WORLD_PLAYING,      "to the arch"            },
        {1,  holdUp,      WORLD_LEVEL_SELECT, "the arch's level select"},
    });
    // The arch opens the level select in navigation mode, with Demo highlighted.
    EXPECT_EQ(world()->levels->mode, MODE_NAVIGATION);
    EXPECT_STREQ(world()->levels->highlighted->name, "Demo");
    walk({
        {1,  holdNothing,          WORLD_LEVEL_SELECT, ""                            },
        {1,  holdMenu,             WORLD_PLAYING,      "Menu backs out"              },
        {1,  holdNothing,          WORLD_PLAYING,      ""                            },
        {1,  holdMenu,             WORLD_PAUSE,        "the pause menu"              },
        {1,  holdNothing,          WORLD_PAUSE,        ""                            },
        {1,  holdMenu,             WORLD_PLAYING,      "Menu resumes"                },
        {3,  holdLeft,             WORLD_PLAYING,      "a step back"                 },
        {50, holdRight | holdJump, WORLD_FADE_OUT,     "over the barrier to the goal"},
    });

    // The outro plays, the save already on the next map; a key ends it, and
    // the final map's intro follows.
    play(60);
    // Sixty frames after the fade-out, the outro is running, and progress already names Final, the
    // map after Demo.
    ProcessCutscene* outro = dynamic_cast<ProcessCutscene*>(process());
    ASSERT_NE(outro, nullptr);
    EXPECT_STREQ(progress->map->name, "Final");
    frames(30);
    send(keyEvent(sf::Keyboard::Space));
    // Skipping the outro leads straight into Final's intro, not into the world.
    ASSERT_NE(dynamic_cast<ProcessCutscene*>(process()), nullptr) << "the next map's intro";

    // 4. What the save game holds now.
    json_t* save = savedGame();
    ASSERT_NE(save, nullptr);
    // Each member is compared as its JSON text: strings with their quotes, booleans bare.
    EXPECT_EQ(member(save, "Current.Map"), "\"Final\"");
    EXPECT_EQ(member(save, "Current.Mode"), "\"navigation\"");
    EXPECT_EQ(member(save, "Flags.BeatenDemo"), "true");
    EXPECT_EQ(member(save, "Map.Demo.Finished"), "true");
    EXPECT_EQ(member(save, "Flags.MetGuide"), "true");
    EXPECT_EQ(member(save, "Default"), "false");
    // The saved time must equal the counted playing frames times step, to within a millisecond:
    // for example, 300 counted frames must give 300 steps.
    EXPECT_NEAR(json_number_value(json_object_get_branch(save, "Stats.Time")), playingFrames * step, 1e-3);
    json_decref(save);
    expectCleanLog("the first run");

    // 5. A second start: Continue plays the final map without its intro.
    restart();
    // The second start also takes two frames to reach the title, then four Spaces pass its
    // pictures.
    frames(2);
    for (int i = 0; i < 4; ++i) {
        send(keyEvent(sf::Keyboard::Space));
    }
    frame();
    ASSERT_NE(current<StateMenu>(), nullptr);
    frame();
    frame(holdJump); // "Play"
    // Continue now leads the Play folder, because the save names the Final map.
    EXPECT_EQ(menuRows(),
              (std::vector<std::string>{"UI.Menu.Play.Continue", "UI.Menu.Play.Start", "UI.Menu.Misc.Back"}));
    frame();
    frame(holdJump); // Continue
    frame();
    ASSERT_NE(world(), nullptr) << "straight into the world";
    // Continue goes straight into the world on Final, with no intro cutscene.
    EXPECT_STREQ(world()->map->data->name, "Final");
    walk({
        {61, holdNothing, WORLD_PLAYING,  "the fade-in"},
        {60, holdRight,   WORLD_FADE_OUT, "to the goal"},
    });
    play(60);
    ASSERT_NE(dynamic_cast<ProcessCutscene*>(process()), nullptr) << "the final outro";
    frames(30);
    send(keyEvent(sf::Keyboard::Space));
    frame();
    ASSERT_NE(current<StateFinish>(), nullptr);

    // The finish page takes keys from eight seconds on: then the credits, then the menu.
    frames(7 * 60);
    send(keyEvent(sf::Keyboard::Space));
    EXPECT_NE(current<StateFinish>(), nullptr) << "before eight seconds";
    frames(60);
    send(keyEvent(sf::Keyboard::Space));
    ASSERT_NE(current<StateCredits>(), nullptr);
    // One frame on the credits, then a Space returns to the menu.
    frame();
    send(keyEvent(sf::Keyboard::Space));
    ASSERT_NE(current<StateMenu>(), nullptr);
    frame();
    frame(holdJump); // "Play"
    // After the campaign, Play offers training and the arcade and no longer offers Continue.
    EXPECT_EQ(menuRows(),
              (std::vector<std::string>{"UI.Menu.Play.Start", "UI.Menu.Play.Training", "UI.Menu.Play.Arcade",
                                        "UI.Menu.Misc.Back"}))
        << "no Continue after the campaign; training and the arcade are open";

    // 6. The save game is empty, the records hold the campaign's time.
    EXPECT_EQ(readFile("save.json"), "{}");
    // The records keep the Easy achievement and the campaign's time. That time spans both starts,
    // which is why playingFrames was never reset.
    json_t* records = json_load_file("records.json", 0, nullptr);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(member(records, "Achievement.Easy"), "true");
    EXPECT_NEAR(json_number_value(json_object_get_branch(records, "Time.Easy")), playingFrames * step, 1e-3);
    json_decref(records);
    // The second start's log must likewise hold only the store's warning.
    expectCleanLog("the second run");
}

} // namespace
