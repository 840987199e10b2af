#include "arcade/ArcadeBrickOut.h"

#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

#include <cmath>

namespace zev {
namespace {

using namespace test;

class ArcadeBrickOutTest : public ArcadeRig {
protected:
    ArcadeBrickOut* start()
    {
        startServices();
        seedRandom(1);
        ArcadeBrickOut* brickOut = open<ArcadeBrickOut>(ARCADE_BRICKOUT);
        press(holdJump);
        EXPECT_EQ(brickOut->state, ARCADE_PLAYING);
        return brickOut;
    }

    // Keeps the paddle where the falling ball meets it at `contact` pixels
    // right of the paddle's left edge; a new contact after every bounce keeps
    // the angles varied.
    HeldActions follow(const ArcadeBrickOut* brickOut)
    {
        static const float contacts[] = {8.0f, 52.0f, 22.0f, 64.0f, 35.0f, 0.0f, 45.0f, 15.0f, 58.0f};
        if (brickOut->ballVelocity.y < 0.0f && falling) {
            contact = (contact + 1) % 9;
        }
        falling = brickOut->ballVelocity.y > 0.0f;
        const float target = brickOut->ballPosition.x - contacts[contact];
        if (brickOut->paddleX > target + 2.0f) {
            return holdLeft;
        }
        if (brickOut->paddleX < target - 2.0f) {
            return holdRight;
        }
        return holdNothing;
    }

    // Launches the ball and sends it straight down beside the paddle.
    void loseBall(ArcadeBrickOut* brickOut)
    {
        frame(holdJump);
        brickOut->ballPosition = sf::Vector2f(brickOut->paddleX > 100.0f ? 10.0f : 230.0f, 150.0f);
        brickOut->ballVelocity = sf::Vector2f(0.0f, 250.0f);
        ASSERT_TRUE(runUntil([brickOut] { return brickOut->stuck; }, 100));
    }

    int contact = 0;
    bool falling = false;
};

TEST_F(ArcadeBrickOutTest, TheFirstWallIsWorthAHundredAndUnlocksTheAchievement)
{
    ArcadeBrickOut* brickOut = start();
    drawing = false;
    frame(holdJump);
    ASSERT_FALSE(brickOut->stuck) << "Jump launches the ball";
    EXPECT_NEAR(brickOut->ballVelocity.x, 250.0f * std::cos(3.14159265f / 4.0f), 0.01f);
    EXPECT_LT(brickOut->ballVelocity.y, 0.0f);
    bool cleared = false;
    for (int i = 0; i < 60 * 600 && !cleared; ++i) {
        frame(follow(brickOut));
        cleared = playedLast("Meta.Arcade.BrickOut.Clear");
        ASSERT_EQ(brickOut->lives, 3) << "the paddle missed the ball at frame " << i;
    }
    ASSERT_TRUE(cleared);
    EXPECT_EQ(brickOut->score, 100);
    EXPECT_TRUE(brickOut->stuck) << "a new wall starts with the ball on the paddle";
    EXPECT_FLOAT_EQ(brickOut->paddleX, 87.5f);
    for (bool present : brickOut->bricks) {
        ASSERT_TRUE(present);
    }
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_BRICKOUT)) << "the score goes to the records at the end";

    drawing = true;
    for (int ball = 0; ball < 3; ++ball) {
        loseBall(brickOut);
    }
    ASSERT_EQ(brickOut->state, ARCADE_GAMEOVER);
    EXPECT_GE(brickOut->score, 100);
    EXPECT_TRUE(savedAchievement("BrickOut"));
    EXPECT_EQ(savedHighScore("BrickOut"), brickOut->score);
    EXPECT_EQ(brickOut->highScore, brickOut->score) << "HIGH SCORE shows it";
}

TEST_F(ArcadeBrickOutTest, ALostBallPlaysOverAndTheThirdEndsTheGame)
{
    ArcadeBrickOut* brickOut = start();
    for (int lost = 1; lost <= 3; ++lost) {
        loseBall(brickOut);
        EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over")) << lost;
        EXPECT_EQ(brickOut->lives, 3 - lost);
        EXPECT_EQ(brickOut->state, lost < 3 ? ARCADE_PLAYING : ARCADE_GAMEOVER);
        if (lost < 3) {
            frame();
            EXPECT_FLOAT_EQ(brickOut->ballPosition.y, 180.0f) << "the ball rests on the paddle";
        }
    }
}

TEST_F(ArcadeBrickOutTest, ThePaddleStopsAtTheEdges)
{
    ArcadeBrickOut* brickOut = start();
    frames(60, holdLeft);
    EXPECT_FLOAT_EQ(brickOut->paddleX, 0.0f);
    EXPECT_FLOAT_EQ(brickOut->ballPosition.x, 32.5f) << "the resting ball moves with the paddle";
    frames(60, holdRight);
    EXPECT_FLOAT_EQ(brickOut->paddleX, 175.0f);
    frames(10, holdLeft | holdRight);
    EXPECT_FLOAT_EQ(brickOut->paddleX, 175.0f) << "both held cancel";
}

TEST_F(ArcadeBrickOutTest, TheBallBouncesOffWallsPaddleAndBricks)
{
    ArcadeBrickOut* brickOut = start();
    frame(holdJump);
    const struct {
        const char* what;
        sf::Vector2f position;
        sf::Vector2f velocity;
        sf::Vector2f expectedVelocity;
        sf::Vector2f expectedPosition;
        // The one brick left, or -1 for a full wall.
        int brick;
    } cases[] = {
        {"left wall",                  {1.0f, 150.0f},   {-100.0f, 100.0f}, {100.0f, 100.0f},   {0.0f, 151.67f},   -1},
        {"right wall",                 {239.0f, 150.0f}, {100.0f, 100.0f},  {-100.0f, 100.0f},  {240.0f, 151.67f}, -1},
        {"ceiling",                    {50.0f, 1.0f},    {0.0f, -250.0f},   {0.0f, 250.0f},     {50.0f, 0.0f},     -1},
 // Out by the overlap, below the brick of column 4, row 9.
        {"brick from below",           {100.0f, 101.0f}, {0.0f, -250.0f},   {0.0f, 250.0f},     {100.0f, 100.0f},  49},
 // Column 6, row 9, hit from its right.
        {"brick from the side",        {176.0f, 95.0f},  {-250.0f, 1.0f},   {250.0f, 1.0f},     {175.0f, 95.02f},  69},
 // At the paddle's right end the angle is 15 degrees, moving up or down.
        {"paddle's right end",         {162.5f, 179.0f}, {0.0f, 250.0f},    {241.48f, -64.70f}, {162.5f, 180.0f},  -1},
        {"paddle zone while going up", {162.5f, 185.0f}, {0.0f, -10.0f},    {241.48f, -64.70f}, {162.5f, 180.0f},  -1},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 100; ++i) {
            brickOut->bricks[i] = c.brick < 0 || i == c.brick;
        }
        if (std::string(c.what) == "ceiling") {
            brickOut->bricks[20] = false;
        }
        brickOut->paddleX = 87.5f;
        brickOut->stuck = false;
        brickOut->ballPosition = c.position;
        brickOut->ballVelocity = c.velocity;
        const int score = brickOut->score;
        frame();
        EXPECT_NEAR(brickOut->ballVelocity.x, c.expectedVelocity.x, 0.05f) << c.what;
        EXPECT_NEAR(brickOut->ballVelocity.y, c.expectedVelocity.y, 0.05f) << c.what;
        EXPECT_NEAR(brickOut->ballPosition.x, c.expectedPosition.x, 0.05f) << c.what;
        EXPECT_NEAR(brickOut->ballPosition.y, c.expectedPosition.y, 0.05f) << c.what;
        if (c.brick < 0) {
            EXPECT_TRUE(playedLast("Meta.Arcade.BrickOut.Wall")) << c.what;
            EXPECT_EQ(brickOut->score, score) << c.what;
        } else {
            EXPECT_TRUE(playedLast("Meta.Arcade.BrickOut.Tile")) << c.what;
            EXPECT_EQ(brickOut->score, score + 1) << c.what;
            EXPECT_TRUE(playedLast("Meta.Arcade.BrickOut.Clear")) << "the last brick clears the wall";
        }
    }
}

} // namespace
} // namespace zev
