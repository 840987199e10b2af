/*
 * Tests the Tetris rules by reaching into the cabinet's state. After start() seeds the random
 * generator and begins a round, the helpers overwrite the falling piece's cells and the well. The
 * well is stored column by column as 10 columns of 20 rows. Held actions then run frames until the
 * landing sound plays or the state changes. The checks read the score, the well cells, the next
 * piece, the fall timer and the screen pixels. Every helper goes through the tetris pointer, so
 * start() must run first.
 */
#include "arcade/ArcadeTetris.h"

#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

#include <algorithm>

namespace zev {
namespace {

using namespace test;

class ArcadeTetrisTest : public ArcadeRig {
protected:
    // The seed fixes the random pieces, so the first and next pieces are the same on every run;
    // Jump from the title begins play.
    ArcadeTetris* start(unsigned seed = 2)
    {
        startServices();
        seedRandom(seed);
        tetris = open<ArcadeTetris>(ARCADE_TETRIS);
        press(holdJump);
        EXPECT_EQ(tetris->state, ARCADE_PLAYING);
        return tetris;
    }

    // Writes as many cells as are given, starting at the first element of the piece; every caller
    // passes four.
    void setPiece(std::initializer_list<sf::Vector2i> cells) { std::copy(cells.begin(), cells.end(), tetris->piece); }

    // The index is column × 20 + row, so column 9, row 19 is cell 199, the last one.
    void setCell(int column, int row, bool set = true) { tetris->well[column * 20 + row] = set; }

    // Every cell but the gap is filled, leaving the row one cell short of clearing.
    void fillRow(int row, int gap)
    {
        for (int column = 0; column < 10; ++column) {
            setCell(column, row, column != gap);
        }
    }

    void emptyWell() { std::fill(std::begin(tetris->well), std::end(tetris->well), false); }

    // A bar standing in column 9, dropped with Down held until it locks.
    void dropBarInLastColumn()
    {
        setPiece({
            {9, 0},
            {9, 1},
            {9, 2},
            {9, 3}
        });
        // Holding Down until the landing sound is the last one played ends the helper right after
        // the bar locks; 200 frames caps the wait.
        ASSERT_TRUE(runUntil([this] { return playedLast("Meta.Arcade.Tetris.Land"); }, 200, holdDown));
    }

    std::vector<sf::Vector2i> pieceCells() const { return {std::begin(tetris->piece), std::end(tetris->piece)}; }

    ArcadeTetris* tetris = nullptr;
};

TEST_F(ArcadeTetrisTest, APieceReachesTheLastColumnAndRowInsideTheFrame)
{
    start();
    const std::vector<sf::Vector2i> first = pieceCells();
    // The next piece is kept so the test can check that it becomes the falling piece after the
    // landing.
    const std::vector<sf::Vector2i> next(std::begin(tetris->nextPiece), std::end(tetris->nextPiece));
    // Every piece but the lying S fills the bottom-right corner of its box.
    sf::Vector2i corner(0, 0);
    for (const sf::Vector2i& cell : first) {
        corner = sf::Vector2i(std::max(corner.x, cell.x), std::max(corner.y, cell.y));
    }
    // If the largest x and the largest y do not meet in one of the piece's cells, a single turn
    // with Jump is made so that the piece can reach the corner cell (9, 19).
    if (std::find(first.begin(), first.end(), corner) == first.end()) {
        press(holdJump);
    }
    // Eight presses are more than the piece needs from its spawn columns, so the last ones push
    // against the wall.
    for (int i = 0; i < 8; ++i) {
        press(holdRight);
    }
    int rightmost = 0;
    for (const sf::Vector2i& cell : tetris->piece) {
        rightmost = std::max(rightmost, cell.x);
    }
    EXPECT_EQ(rightmost, 9) << "the wall stops it";
    ASSERT_TRUE(runUntil([this] { return playedLast("Meta.Arcade.Tetris.Land"); }, 300, holdDown));
    EXPECT_TRUE(tetris->isSet(9, 19));
    EXPECT_EQ(pieceCells(), next) << "the next piece takes over";

    const sf::Image image = screenImage();
    const sf::Color white = sf::Color::White;
    // A cell is drawn at x = 10 × column + 78 and y = 10 × row + 53, and 4 is added to sample
    // inside it: column 9, row 19 gives (172, 247).
    EXPECT_EQ(image.getPixel(10 * 9 + 78 + 4, 10 * 19 + 53 + 4), white) << "the cell of column 9, row 19";
    // The frame lies at x 76 and 178 and at y 51 and 253, around the 100×200 well that starts at
    // (78, 53). Pixel column 77, between the frame and the well, stays transparent.
    EXPECT_EQ(image.getPixel(76, 150), white) << "frame, left";
    EXPECT_EQ(image.getPixel(178, 150), white) << "frame, right";
    EXPECT_EQ(image.getPixel(127, 51), white) << "frame, top";
    EXPECT_EQ(image.getPixel(127, 253), white) << "frame, bottom";
    EXPECT_EQ(image.getPixel(77, 150).a, 0) << "the well inside the frame";
}

TEST_F(ArcadeTetrisTest, FourRowsAtOnceScoreTenAndFourSingleRowsFour)
{
    start();
    emptyWell();
    // Rows 16 to 19 each lack only column 9, so a bar dropped there completes all four at once,
    // which scores 10.
    for (int row = 16; row < 20; ++row) {
        fillRow(row, 9);
    }
    dropBarInLastColumn();
    EXPECT_TRUE(playedLast("Meta.Arcade.Tetris.Line"));
    EXPECT_EQ(tetris->score, 10);
    EXPECT_EQ(std::count(std::begin(tetris->well), std::end(tetris->well), true), 0);

    // Each round fills only row 19, so the bar clears one row and its top three cells drop by one.
    // That leaves 3 cells with the lowest at (9, 19) and row 16 empty, and each round adds one
    // point.
    for (int n = 1; n <= 4; ++n) {
        emptyWell();
        fillRow(19, 9);
        frame();
        dropBarInLastColumn();
        EXPECT_EQ(tetris->score, 10 + n);
        EXPECT_EQ(std::count(std::begin(tetris->well), std::end(tetris->well), true), 3) << "the bar's rest moved down";
        EXPECT_TRUE(tetris->isSet(9, 19));
        EXPECT_FALSE(tetris->isSet(9, 16));
    }
}

TEST_F(ArcadeTetrisTest, FiftyPointsAndABlockedStartEndTheGame)
{
    start();
    emptyWell();
    // At 49, clearing one row brings the score to 50.
    tetris->score = 49;
    fillRow(19, 9);
    // The starting cells are taken.
    for (int column = 3; column <= 6; ++column) {
        for (int row = 0; row <= 2; ++row) {
            setCell(column, row);
        }
    }
    dropBarInLastColumn();
    EXPECT_EQ(tetris->score, 50);
    // Game over comes in a later frame than the lock, hence runUntil.
    ASSERT_TRUE(runUntil([this] { return tetris->state == ARCADE_GAMEOVER; }, 200));
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));
    EXPECT_TRUE(savedAchievement("Tetris"));
    EXPECT_EQ(savedHighScore("Tetris"), 50);
    EXPECT_EQ(tetris->highScore, 50);
}

TEST_F(ArcadeTetrisTest, ATurnKeepsTheTopLeftCornerAndIsRefusedAtTheWall)
{
    start();
    emptyWell();
    setPiece({
        {3, 0},
        {4, 0},
        {5, 0},
        {6, 0}
    });
    // A long fall timer keeps the piece from dropping during the presses, so only the turn moves
    // it.
    tetris->fallTimer.left = 10.0f;
    press(holdJump);
    const std::vector<sf::Vector2i> standing = {
        {3, 0},
        {3, 1},
        {3, 2},
        {3, 3}
    };
    EXPECT_EQ(pieceCells(), standing) << "hanging from its old left end";

    // A standing bar in column 9 would need columns 9 to 12 to lie down from its top, so the turn
    // is refused.
    setPiece({
        {9, 5},
        {9, 6},
        {9, 7},
        {9, 8}
    });
    press(holdJump);
    const std::vector<sf::Vector2i> atWall = {
        {9, 5},
        {9, 6},
        {9, 7},
        {9, 8}
    };
    EXPECT_EQ(pieceCells(), atWall) << "lying down would leave the well";

    setPiece({
        {4, 5},
        {4, 6},
        {4, 7},
        {4, 8}
    });
    // Cell (6, 5) lies on the row the turned bar would take, from (4, 5) to (7, 5).
    setCell(6, 5);
    press(holdJump);
    const std::vector<sf::Vector2i> blocked = {
        {4, 5},
        {4, 6},
        {4, 7},
        {4, 8}
    };
    EXPECT_EQ(pieceCells(), blocked) << "lying down would overlap the well";

    // A square against the left wall must be left as it is by the Left press.
    setPiece({
        {0, 5},
        {0, 6},
        {1, 5},
        {1, 6}
    });
    press(holdLeft);
    const std::vector<sf::Vector2i> square = {
        {0, 5},
        {0, 6},
        {1, 5},
        {1, 6}
    };
    EXPECT_EQ(pieceCells(), square) << "a sideways move into the wall";
}

TEST_F(ArcadeTetrisTest, DownDropsARowAtOnceAndSpeedsUpTheFallWhileHeld)
{
    start();
    emptyWell();
    setPiece({
        {4, 0},
        {4, 1},
        {5, 0},
        {5, 1}
    });
    tetris->fallTimer.left = 10.0f;
    // The first frame with Down held moves the piece down one row and sets the fall duration to
    // 0.05 s. The countdown, however, restarts from the old 0.33 s, less one frame of 1/60 s.
    frame(holdDown);
    EXPECT_EQ(tetris->piece[0], sf::Vector2i(4, 1)) << "pressed: one row at once";
    EXPECT_FLOAT_EQ(tetris->fallTimer.duration, 0.05f);
    EXPECT_NEAR(tetris->fallTimer.left, 0.33f - 1.0f / 60.0f, 0.0001f) << "the fall restarted with the old duration";
    ASSERT_TRUE(runUntil([this] { return tetris->piece[0].y == 2; }, 30, holdDown));
    // From here on, each row takes 0.05 s, which is 0.05 × 60 = 3 frames.
    const int before = frameCount();
    ASSERT_TRUE(runUntil([this] { return tetris->piece[0].y == 3; }, 30, holdDown));
    EXPECT_EQ(frameCount() - before, 3) << "0.05 s apart";
    // One frame without Down restores the 0.33 s duration.
    frame();
    EXPECT_FLOAT_EQ(tetris->fallTimer.duration, 0.33f);
}

} // namespace
} // namespace zev
