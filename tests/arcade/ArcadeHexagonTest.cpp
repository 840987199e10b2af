#include "arcade/ArcadeHexagon.h"

#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zev {
namespace {

using namespace test;

const float pi = 3.14159265f;

class ArcadeHexagonTest : public ArcadeRig {
protected:
    ArcadeHexagon* start()
    {
        startServices();
        // Frames of 20 ms: whole seconds are whole numbers of frames.
        setStep(20000);
        hexagon = open<ArcadeHexagon>(ARCADE_HEXAGON);
        return hexagon;
    }

    static int sectorOf(float angle) { return static_cast<int>(std::floor(angle / (pi / 3.0f))) % 6; }

    // Frames in which every wall stays far out, so nothing ends the game.
    void survive(int count, HeldActions held = holdNothing)
    {
        for (int i = 0; i < count; ++i) {
            std::fill(std::begin(hexagon->walls), std::end(hexagon->walls), 150.0f);
            frame(held);
        }
    }

    // Jump, then `frames` updates of play, the start frame's included; a wall
    // at the player's radius ends the last one.
    void playFor(int frames)
    {
        frame(holdJump);
        drawing = false;
        survive(frames - 2);
        drawing = true;
        std::fill(std::begin(hexagon->walls), std::end(hexagon->walls), 150.0f);
        hexagon->walls[sectorOf(hexagon->playerAngle)] = 20.0f;
        frame();
    }

    ArcadeHexagon* hexagon = nullptr;
};

TEST_F(ArcadeHexagonTest, ASecondCountsOnlyWhenItIsWhole)
{
    start();
    playFor(1495);
    ASSERT_EQ(hexagon->state, ARCADE_GAMEOVER);
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));
    EXPECT_EQ(hexagon->score, 29) << "29.9 s";
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_HEXAGON));
    EXPECT_EQ(savedHighScore("Hexagon"), 29);

    // The ticker keeps its phase: 0.1 s of the last second is left.
    press(holdJump);
    press(holdJump);
    ASSERT_EQ(hexagon->state, ARCADE_PLAYING);
    EXPECT_EQ(hexagon->score, 0) << "2 frames in";
    survive(2);
    EXPECT_EQ(hexagon->score, 0) << "0.08 s in";
    survive(2);
    EXPECT_EQ(hexagon->score, 1) << "0.12 s in";
}

TEST_F(ArcadeHexagonTest, ThirtySecondsUnlockTheAchievement)
{
    start();
    playFor(1505);
    ASSERT_EQ(hexagon->state, ARCADE_GAMEOVER);
    EXPECT_EQ(hexagon->score, 30) << "30.1 s";
    EXPECT_TRUE(savedAchievement("Hexagon"));
    EXPECT_EQ(savedHighScore("Hexagon"), 30);
    EXPECT_EQ(hexagon->highScore, 30);
}

TEST_F(ArcadeHexagonTest, AMoveIntoAWallIsRefusedAndAClosingWallEndsTheGame)
{
    start();
    press(holdJump);
    ASSERT_FLOAT_EQ(hexagon->playerAngle, pi / 3.0f);
    ASSERT_EQ(sectorOf(hexagon->playerAngle), 1);
    for (int i = 0; i < 10; ++i) {
        std::fill(std::begin(hexagon->walls), std::end(hexagon->walls), 150.0f);
        hexagon->walls[0] = 15.0f;
        frame(holdLeft);
    }
    EXPECT_FLOAT_EQ(hexagon->playerAngle, pi / 3.0f) << "sector 0's wall covers the player's radius";
    EXPECT_EQ(hexagon->state, ARCADE_PLAYING);
    survive(3, holdRight);
    EXPECT_NEAR(hexagon->playerAngle, pi / 3.0f + 3 * 8.0f * 0.02f, 0.001f);

    std::fill(std::begin(hexagon->walls), std::end(hexagon->walls), 150.0f);
    hexagon->walls[sectorOf(hexagon->playerAngle)] = 40.0f;
    float angleBefore = hexagon->fieldAngle;
    ASSERT_TRUE(runUntil(
        [&] {
            if (hexagon->state == ARCADE_PLAYING) {
                angleBefore = hexagon->fieldAngle;
            }
            return hexagon->state == ARCADE_GAMEOVER;
        },
        20));
    EXPECT_NE(hexagon->fieldAngle, angleBefore) << "the update goes on after the game over";
}

TEST_F(ArcadeHexagonTest, AWaveClosesInGroupsOfARandomSize)
{
    start();
    std::map<int, int> groupSizes;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        seedRandom(seed);
        hexagon = open<ArcadeHexagon>(ARCADE_HEXAGON);
        press(holdJump);
        std::vector<float> distances(std::begin(hexagon->walls), std::end(hexagon->walls));
        std::sort(distances.begin(), distances.end());
        const float moved = 2 * 175.0f * 0.02f;
        const int k = static_cast<int>(std::count(distances.begin(), distances.end(), distances[0]));
        ASSERT_NEAR(distances[0], 185.0f - moved, 0.001f) << seed;
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(distances[i], 185.0f + 75.0f * (i / k) - moved, 0.001f) << "seed " << seed << " k " << k;
        }
        ++groupSizes[k];
        EXPECT_LT(hexagon->rotationSpeed, 0.0f) << "the first turn runs towards decreasing angles";
        EXPECT_GE(-hexagon->rotationSpeed, pi / 2.0f - 0.001f);
        EXPECT_LE(-hexagon->rotationSpeed, pi + 0.001f);
    }
    EXPECT_EQ(groupSizes.size(), 5u) << "every group size from 1 to 5 comes up";
}

TEST_F(ArcadeHexagonTest, TheFieldReversesAfterEachFullTurn)
{
    start();
    frame(holdJump);
    const float firstSpeed = hexagon->rotationSpeed;
    const float turn = 2.0f * pi / -firstSpeed;
    EXPECT_FLOAT_EQ(hexagon->rotationTimer.duration, turn);
    survive(static_cast<int>(turn / 0.02f) - 2);
    EXPECT_FLOAT_EQ(hexagon->rotationSpeed, firstSpeed);
    survive(3);
    EXPECT_GT(hexagon->rotationSpeed, 0.0f);
    EXPECT_GE(hexagon->rotationSpeed, pi / 2.0f - 0.001f);
    EXPECT_LE(hexagon->rotationSpeed, pi + 0.001f);
    EXPECT_EQ(hexagon->frame->getOutlineColor(), sf::Color::Transparent) << "the field has no frame";
}

} // namespace
} // namespace zev
