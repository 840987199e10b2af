#include "arcade/ArcadeRace.h"

#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

namespace zev {
namespace {

using namespace test;

class ArcadeRaceTest : public ArcadeRig {
protected:
    ArcadeRace* start(unsigned seed = 1)
    {
        startServices();
        seedRandom(seed);
        race = open<ArcadeRace>(ARCADE_RACE);
        press(holdJump);
        EXPECT_EQ(race->state, ARCADE_PLAYING);
        return race;
    }

    // A car in the lane is in the crash zone or two columns from it.
    bool blocked(int lane) const
    {
        for (const sf::Vector2i& car : race->cars) {
            if (car.y == lane && car.x >= -3 && car.x <= 7) {
                return true;
            }
        }
        return false;
    }

    // Keeps out of the lanes cars are about to reach; a key is let go between presses.
    HeldActions dodge()
    {
        if (lastHeld != holdNothing || !blocked(race->lane)) {
            lastHeld = holdNothing;
            return holdNothing;
        }
        if (race->lane > 0 && !blocked(race->lane - 1)) {
            lastHeld = holdUp;
        } else if (race->lane < 2 && !blocked(race->lane + 1)) {
            lastHeld = holdDown;
        }
        return lastHeld;
    }

    ArcadeRace* race = nullptr;
    HeldActions lastHeld = holdNothing;
};

TEST_F(ArcadeRaceTest, FiftyCarsPassedUnlockTheAchievement)
{
    start();
    drawing = false;
    for (int i = 0; i < 60 * 300 && race->score < 50; ++i) {
        frame(dodge());
        ASSERT_EQ(race->state, ARCADE_PLAYING) << "crashed with " << race->score << " cars passed";
    }
    ASSERT_EQ(race->score, 50);
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_RACE));
    drawing = true;
    ASSERT_TRUE(runUntil([this] { return race->state == ARCADE_GAMEOVER; }, 60 * 60));
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));
    EXPECT_GE(race->score, 50);
    EXPECT_TRUE(savedAchievement("Race"));
    EXPECT_EQ(savedHighScore("Race"), race->score);
    EXPECT_EQ(race->highScore, race->score);
}

TEST_F(ArcadeRaceTest, ANewRaceStartsItsCarsFarAndApart)
{
    startServices();
    for (unsigned seed = 1; seed <= 30; ++seed) {
        seedRandom(seed);
        race = open<ArcadeRace>(ARCADE_RACE);
        frame(holdJump);
        frame();
        EXPECT_EQ(race->lane, 1);
        // The first frame's step has already moved the cars one column.
        EXPECT_GE(race->cars[0].x, 35 - 1) << seed;
        EXPECT_LE(race->cars[0].x, 42 - 1) << seed;
        for (int i = 1; i < 3; ++i) {
            const int gap = race->cars[i].x - race->cars[i - 1].x;
            EXPECT_GE(gap, 10) << seed;
            EXPECT_LE(gap, 17) << seed;
            EXPECT_GE(race->cars[i].y, 0);
            EXPECT_LE(race->cars[i].y, 2);
        }
    }
}

TEST_F(ArcadeRaceTest, LanesClampAndAChangeIntoTheZoneEndsAtOnce)
{
    start();
    const struct {
        HeldActions key;
        int lane;
    } presses[] = {
        {holdUp,   0},
        {holdUp,   0},
        {holdDown, 1},
        {holdDown, 2},
        {holdDown, 2},
    };
    for (const auto& p : presses) {
        press(p.key);
        EXPECT_EQ(race->lane, p.lane);
    }
    EXPECT_EQ(race->state, ARCADE_PLAYING);

    race->cars[0] = sf::Vector2i(5, 1);
    frame(holdUp);
    EXPECT_EQ(race->state, ARCADE_GAMEOVER) << "into the car's lane at column 5";
}

TEST_F(ArcadeRaceTest, ACarScoresBelowColumnMinusFour)
{
    start();
    race->lane = 0;
    race->cars[0] = sf::Vector2i(-3, 2);
    race->cars[1] = sf::Vector2i(30, 2);
    race->cars[2] = sf::Vector2i(45, 2);
    ASSERT_TRUE(runUntil([this] { return race->cars[0].x == -4; }, 10));
    EXPECT_EQ(race->score, 0) << "column -4";
    ASSERT_TRUE(runUntil([this] { return race->score == 1; }, 10));
    EXPECT_EQ(race->cars[0], sf::Vector2i(28, 2)) << "the queue moved up";
    EXPECT_GE(race->cars[2].x - race->cars[1].x, 10);
}

TEST_F(ArcadeRaceTest, TheStepDropsTheRestOfTheFrameAndTheDashesKeepIt)
{
    start();
    setStep(40000);
    race->cars[0] = sf::Vector2i(100, 0);
    race->cars[1] = sf::Vector2i(110, 0);
    race->cars[2] = sf::Vector2i(120, 0);
    race->stripePhase = 0;
    race->stripeTicker.restart();
    frames(10);
    EXPECT_EQ(race->cars[0].x, 90) << "one column a frame, not two";
    // Two dash periods a frame: 0, then -2 becomes 2, then 0, ...
    EXPECT_EQ(race->stripePhase, 0);
    frame();
    EXPECT_EQ(race->stripePhase, 2);
}

} // namespace
} // namespace zev
