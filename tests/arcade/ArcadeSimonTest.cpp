#include "arcade/ArcadeSimon.h"

#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

namespace zev {
namespace {

using namespace test;

class ArcadeSimonTest : public ArcadeRig {
protected:
    ArcadeSimon* start()
    {
        startServices();
        seedRandom(3);
        simon = open<ArcadeSimon>(ARCADE_SIMON);
        press(holdJump);
        EXPECT_EQ(simon->state, ARCADE_PLAYING);
        return simon;
    }

    // The key of each pad: 0 bottom, 1 left, 2 right, 3 top.
    static HeldActions keyOf(int pad)
    {
        const HeldActions keys[] = {holdDown, holdLeft, holdRight, holdUp};
        return keys[pad];
    }

    static HeldActions wrongKeyOf(int pad) { return keyOf((pad + 1) % 4); }

    // Repeats what the game showed until the score reaches `until`; a key is
    // let go between presses.
    void repeatUntil(int until)
    {
        HeldActions last = holdNothing;
        for (int i = 0; i < 60 * 120 && simon->score < until; ++i) {
            HeldActions held = holdNothing;
            if (simon->phase == ArcadeSimon::PHASE_PLAYER && last == holdNothing) {
                held = keyOf(simon->sequence[simon->position]);
            }
            frame(held);
            last = held;
            ASSERT_EQ(simon->state, ARCADE_PLAYING);
        }
        ASSERT_EQ(simon->score, until);
        frame();
    }

    // In the player's turn, a wrong pad ends the game.
    void pressWrong()
    {
        ASSERT_TRUE(runUntil([this] { return simon->phase == ArcadeSimon::PHASE_PLAYER; }, 200));
        press(wrongKeyOf(simon->sequence[simon->position]));
        EXPECT_EQ(simon->state, ARCADE_GAMEOVER);
    }

    ArcadeSimon* simon = nullptr;
};

TEST_F(ArcadeSimonTest, TwelvePassesScoreSeventyEightAndStartANewSequence)
{
    start();
    drawing = false;
    repeatUntil(77);
    EXPECT_EQ(simon->length, 12) << "the twelfth pass";
    pressWrong();
    EXPECT_EQ(savedHighScore("Simon"), 77);
    EXPECT_FALSE(savedAchievement("Simon")) << "77 unlocks nothing";

    press(holdJump);
    press(holdJump);
    ASSERT_EQ(simon->state, ARCADE_PLAYING);
    repeatUntil(78);
    ASSERT_TRUE(runUntil([this] { return playedLast("Meta.Arcade.Simon.Correct"); }, 60));
    for (bool lamp : simon->lamps) {
        EXPECT_TRUE(lamp) << "all lamps with the correct sound";
    }
    EXPECT_EQ(simon->phase, ArcadeSimon::PHASE_SEQUENCE_COMPLETE);
    ASSERT_TRUE(runUntil([this] { return simon->length == 1; }, 60));
    EXPECT_EQ(simon->position, 0);
    EXPECT_EQ(simon->score, 78) << "the score stays";
    for (bool lamp : simon->lamps) {
        EXPECT_FALSE(lamp);
    }

    drawing = true;
    pressWrong();
    EXPECT_TRUE(savedAchievement("Simon"));
    EXPECT_EQ(savedHighScore("Simon"), 78);
    EXPECT_EQ(simon->highScore, 78);
}

TEST_F(ArcadeSimonTest, PressesWhileThePadsAreShownAreIgnored)
{
    start();
    EXPECT_FLOAT_EQ(simon->timer.duration, 0.33f) << "set at construction, kept by the new game";
    repeatUntil(3);
    ASSERT_NE(simon->phase, ArcadeSimon::PHASE_PLAYER);
    int ignored = 0;
    for (int i = 0; i < 200 && simon->phase != ArcadeSimon::PHASE_PLAYER; ++i) {
        const int position = simon->position;
        press(wrongKeyOf(simon->sequence[position]));
        ignored += simon->phase != ArcadeSimon::PHASE_PLAYER ? 1 : 0;
        ASSERT_EQ(simon->state, ARCADE_PLAYING);
    }
    EXPECT_GT(ignored, 10);
    EXPECT_EQ(simon->score, 3);
}

// Two keys in one frame of the player's turn (Up, Down, Left, Right are
// judged in that order): the press that ends the turn is the last one judged.
TEST_F(ArcadeSimonTest, ThePressThatEndsTheTurnIsTheLastJudgedInItsFrame)
{
    struct Case {
        const char* name;
        int pad;
        HeldActions held;
        ArcadeState state;
        int score;
        int phase;
    };
    const Case cases[] = {
        {"the pass's last pad, then another", ArcadeSimon::PAD_TOP,   holdUp | holdDown,  ARCADE_PLAYING,  1,
         ArcadeSimon::PHASE_PASS_COMPLETE},
        {"a wrong pad, then the right one",   ArcadeSimon::PAD_RIGHT, holdUp | holdRight, ARCADE_GAMEOVER, 0,
         ArcadeSimon::PHASE_PLAYER       },
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simon = open<ArcadeSimon>(ARCADE_SIMON);
        press(holdJump);
        // The first pass asks for one pad; wait until the shown one is dark.
        ASSERT_TRUE(runUntil(
            [this] {
                return simon->phase == ArcadeSimon::PHASE_PLAYER && !simon->lamps[0] && !simon->lamps[1] &&
                    !simon->lamps[2] && !simon->lamps[3];
            },
            200));
        simon->sequence[0] = c.pad;
        frame(c.held);
        EXPECT_EQ(simon->state, c.state);
        EXPECT_EQ(simon->score, c.score);
        EXPECT_EQ(simon->phase, c.phase);
        if (c.state == ARCADE_GAMEOVER) {
            EXPECT_FALSE(simon->lamps[c.pad]) << "the right pad after the wrong one is not lit";
            EXPECT_FALSE(playedLast("Meta.Arcade.Simon.Right")) << "nor played";
        }
    }
}

TEST_F(ArcadeSimonTest, ALitPadIsBrightAndADarkOneDim)
{
    start();
    // Inside the top pad, in the texture.
    const unsigned x = 3 + 125;
    const unsigned y = 53 + 30;
    simon->lamps[ArcadeSimon::PAD_TOP] = true;
    game->draw();
    EXPECT_EQ(screenImage().getPixel(x, y), sf::Color(0, 255, 0));
    simon->lamps[ArcadeSimon::PAD_TOP] = false;
    game->draw();
    EXPECT_EQ(screenImage().getPixel(x, y), sf::Color(0, 100, 0));
}

} // namespace
} // namespace zev
