#include "arcade/ArcadeSnake.h"

#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

#include <algorithm>
#include <cstdlib>

namespace zev {
namespace {

using namespace test;

class ArcadeSnakeTest : public ArcadeRig {
protected:
    ArcadeSnake* start(unsigned seed = 5)
    {
        startServices();
        seedRandom(seed);
        snake = open<ArcadeSnake>(ARCADE_SNAKE);
        press(holdJump);
        EXPECT_EQ(snake->state, ARCADE_PLAYING);
        return snake;
    }

    static HeldActions keyOf(Direction direction)
    {
        switch (direction) {
        case DIRECTION_UP:
            return holdUp;
        case DIRECTION_DOWN:
            return holdDown;
        case DIRECTION_LEFT:
            return holdLeft;
        default:
            return holdRight;
        }
    }

    bool isFree(const sf::Vector2i& cell) const
    {
        return cell.x >= 0 && cell.x < 25 && cell.y >= 0 && cell.y < 20 &&
            std::find(snake->body.begin(), snake->body.end(), cell) == snake->body.end();
    }

    // The free cells reachable from `from`, at most `enough`.
    int roomFrom(const sf::Vector2i& from, int enough) const
    {
        std::vector<sf::Vector2i> seen = {from};
        for (size_t i = 0; i < seen.size() && static_cast<int>(seen.size()) < enough; ++i) {
            for (Direction d : {DIRECTION_DOWN, DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_UP}) {
                const sf::Vector2i next = seen[i] + directionVector2i(d);
                if (isFree(next) && std::find(seen.begin(), seen.end(), next) == seen.end()) {
                    seen.push_back(next);
                }
            }
        }
        return static_cast<int>(seen.size());
    }

    // The free neighbour of the head nearest the food among those that leave
    // room for the body; the snake never turns back.
    Direction towardsFood() const
    {
        Direction best = snake->direction;
        int bestDistance = 1 << 30;
        const int room = static_cast<int>(snake->body.size()) + 2;
        for (Direction d : {DIRECTION_DOWN, DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_UP}) {
            if (d == oppositeDirection(snake->direction)) {
                continue;
            }
            const sf::Vector2i cell = snake->body.front() + directionVector2i(d);
            if (!isFree(cell)) {
                continue;
            }
            const int cramped = roomFrom(cell, room) < room ? 1000 : 0;
            const int distance = cramped + std::abs(cell.x - snake->food.x) + std::abs(cell.y - snake->food.y);
            if (distance < bestDistance) {
                best = d;
                bestDistance = distance;
            }
        }
        return best;
    }

    // One frame of steering; a key is let go between presses.
    HeldActions steer()
    {
        const Direction wanted = towardsFood();
        if (lastHeld != holdNothing || wanted == snake->nextDirection) {
            lastHeld = holdNothing;
        } else {
            lastHeld = keyOf(wanted);
        }
        return lastHeld;
    }

    ArcadeSnake* snake = nullptr;
    HeldActions lastHeld = holdNothing;
};

TEST_F(ArcadeSnakeTest, TwentyFiveMealsMakeTwentyEightCellsAndTheAchievement)
{
    start();
    EXPECT_FLOAT_EQ(snake->blinker.period, 0.25f) << "the food blinks faster than the title";
    drawing = false;
    int meals = 0;
    for (int i = 0; i < 60 * 600 && snake->score < 25; ++i) {
        frame(steer());
        ASSERT_EQ(snake->state, ARCADE_PLAYING) << "died after " << snake->score << " meals";
        if (playedLast("Meta.Arcade.Snake.Eat")) {
            ++meals;
            // Free cells are counted before the move, so a meal may leave the
            // next food under the head.
            ASSERT_TRUE(isFree(snake->food) || snake->food == snake->body.front()) << "never on the body";
        }
    }
    ASSERT_EQ(snake->score, 25);
    EXPECT_EQ(meals, 25);
    EXPECT_EQ(snake->body.size(), 28u);
    EXPECT_FALSE(records->isUnlocked(ACHIEVEMENT_SNAKE));

    drawing = true;
    ASSERT_TRUE(runUntil([this] { return snake->state == ARCADE_GAMEOVER; }, 60 * 10)) << "straight into a wall";
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));
    EXPECT_TRUE(savedAchievement("Snake"));
    EXPECT_EQ(savedHighScore("Snake"), 25);
    EXPECT_EQ(snake->highScore, 25);
    EXPECT_FLOAT_EQ(snake->blinker.period, 1.0f) << "the game-over screen blinks its line once a second";
}

TEST_F(ArcadeSnakeTest, AReverseIsIgnoredAndTheTailsCellKills)
{
    start();
    ASSERT_EQ(snake->direction, DIRECTION_RIGHT);
    press(holdLeft);
    EXPECT_EQ(snake->nextDirection, DIRECTION_RIGHT) << "straight back";
    press(holdRight);
    EXPECT_EQ(snake->nextDirection, DIRECTION_RIGHT);
    const sf::Vector2i head = snake->body.front();
    snake->stepTimer.left = 1.0f;
    press(holdUp);
    press(holdLeft);
    EXPECT_EQ(snake->nextDirection, DIRECTION_UP) << "two turns between moves cannot reverse";
    snake->stepTimer.left = 0.001f;
    frame();
    EXPECT_EQ(snake->body.front(), head + sf::Vector2i(0, -1));

    // A square: the head moves into the cell the tail is leaving.
    snake->body = {
        {5, 5},
        {6, 5},
        {6, 6},
        {5, 6}
    };
    snake->direction = DIRECTION_LEFT;
    snake->nextDirection = DIRECTION_LEFT;
    snake->food = sf::Vector2i(20, 15);
    press(holdDown);
    ASSERT_TRUE(runUntil([this] { return snake->state != ARCADE_PLAYING || snake->body.front().y != 5; }, 20));
    EXPECT_EQ(snake->state, ARCADE_GAMEOVER);
}

TEST_F(ArcadeSnakeTest, AMealThatFillsTheGridStartsANewSnake)
{
    start();
    // Every cell but (0, 0), row by row, the head at (1, 0) moving left.
    std::vector<sf::Vector2i> body;
    for (int row = 0; row < 20; ++row) {
        for (int i = 0; i < 25; ++i) {
            const int column = row % 2 == 0 ? i : 24 - i;
            if (column != 0 || row != 0) {
                body.push_back(sf::Vector2i(column, row));
            }
        }
    }
    ASSERT_EQ(body.size(), 499u);
    snake->body = body;
    snake->direction = DIRECTION_LEFT;
    snake->nextDirection = DIRECTION_LEFT;
    snake->food = sf::Vector2i(0, 0);
    snake->score = 10;
    ASSERT_TRUE(runUntil([this] { return snake->body.size() < 499; }, 20));
    EXPECT_TRUE(playedLast("Meta.Arcade.Snake.Clear"));
    EXPECT_TRUE(playedLast("Meta.Arcade.Snake.Eat"));
    EXPECT_EQ(snake->state, ARCADE_PLAYING);
    EXPECT_EQ(snake->score, 11) << "the score stays";
    // The move completes on the new snake: its head takes the target cell.
    const std::vector<sf::Vector2i> expected = {
        {0, 0 },
        {3, 10},
        {2, 10}
    };
    EXPECT_EQ(snake->body, expected);
    EXPECT_EQ(snake->direction, DIRECTION_RIGHT);
}

} // namespace
} // namespace zev
