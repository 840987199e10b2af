/*
 * A falling-block game on a column-major grid of booleans. The falling piece is four absolute cell
 * positions, and each move or turn first copies them into backup so an illegal result can be
 * undone. fall, run by the timer or a Down press, moves the piece down. If that no longer fits,
 * fall restores it, locks it into the well, clears full rows, promotes the waiting piece and rolls
 * a new one. newGame must choose, promote and choose again so that both piece and nextPiece are
 * filled.
 */
#include "arcade/ArcadeTetris.h"

#include "core/input/InputNames.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/ArcadeIds.h"

#include <algorithm>
#include <cstdlib>

namespace zev {

namespace {

const float fallTime = 0.33f;
const float fastFallTime = 0.05f;
// The frame surrounds the well; the well's cell (0, 0) is drawn at (78, 53).
const sf::Vector2f framePosition(77.0f, 52.0f);
// Ten columns at spacing 10 span 100 pixels, so the frame is one pixel larger than the cells on
// each axis and starts one pixel before them.
const sf::Vector2f frameSize(101.0f, 201.0f);
const sf::Vector2f wellCorner(78.0f, 53.0f);
const float cellSpacing = 10.0f;
// The next piece is shown beside the well.
const sf::Vector2i nextPieceShift(9, 4);

// Starting cells: square, S, Z, bar, T, J, L.
const sf::Vector2i pieceShapes[ArcadeTetris::pieceKinds][ArcadeTetris::pieceCells] = {
    {{4, 0}, {4, 1}, {5, 0}, {5, 1}},
    {{4, 0}, {5, 0}, {3, 1}, {4, 1}},
    {{4, 0}, {5, 0}, {5, 1}, {6, 1}},
    {{3, 0}, {4, 0}, {5, 0}, {6, 0}},
    {{4, 0}, {3, 1}, {4, 1}, {5, 1}},
    {{3, 0}, {3, 1}, {4, 1}, {5, 1}},
    {{5, 0}, {3, 1}, {4, 1}, {5, 1}},
};

} // namespace

ArcadeTetris::ArcadeTetris(bool withArrows)
    : Arcade(ARCADE_TETRIS, withArrows)
    , cell(new sf::RectangleShape(sf::Vector2f(9.0f, 9.0f)))
    , landSound(findSound("Meta.Arcade.Tetris.Land"))
    , lineSound(findSound("Meta.Arcade.Tetris.Line"))
    , piece()
    , nextPiece()
    , backup()
    , well()
{
    fallTimer.set(fallTime);
    frame->setPosition(framePosition);
    frame->setSize(frameSize);
}

ArcadeTetris::~ArcadeTetris()
{
    delete cell;
}

bool ArcadeTetris::isSet(int column, int row) const
{
    // Column-major. For example, (3, 5) is index 3 * 20 + 5 = 65. The arguments are not
    // range-checked.
    return well[column * rows + row];
}

void ArcadeTetris::newGame()
{
    std::fill(std::begin(well), std::end(well), false);
    chooseNextPiece();
    promotePiece();
    chooseNextPiece();
}

void ArcadeTetris::updateGame()
{
    if (!fallTimer.update(true)) {
        fall();
    }
}

void ArcadeTetris::drawGame()
{
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (isSet(column, row)) {
                drawCell(sf::Vector2i(column, row), sf::Color::White);
            }
        }
    }
    for (const sf::Vector2i& position : piece) {
        drawCell(position, sf::Color::Green);
    }
    for (const sf::Vector2i& position : nextPiece) {
        drawCell(position + nextPieceShift, sf::Color::White);
    }
}

// Holding Down shortens the fall steps from the next restart on.
void ArcadeTetris::handleGameInput()
{
    if (isPressed(ACTION_LEFT)) {
        move(-1, 0);
    }
    if (isPressed(ACTION_RIGHT)) {
        move(1, 0);
    }
    if (isPressed(ACTION_DOWN)) {
        fall();
    }
    if (isPressed(ACTION_JUMP)) {
        rotate();
    }
    fallTimer.duration = isHeld(ACTION_DOWN) ? fastFallTime : fallTime;
}

void ArcadeTetris::chooseNextPiece()
{
    // Each kind is equally likely, with no bag or history.
    const int kind = std::rand() % pieceKinds;
    std::copy(std::begin(pieceShapes[kind]), std::end(pieceShapes[kind]), std::begin(nextPiece));
}

void ArcadeTetris::promotePiece()
{
    std::copy(std::begin(nextPiece), std::end(nextPiece), std::begin(piece));
    // The starting cells are already set, so the well is full enough to end the game.
    if (!fits()) {
        gameOver();
    }
}

void ArcadeTetris::fall()
{
    // Restarting first means that a Down press also pushes back the next automatic step.
    fallTimer.restart();
    move(0, 1);
    if (fits()) {
        return;
    }
    // Back to the last place that fitted before the piece is locked there.
    restoreBackup();
    lockPiece();
    // Rows are cleared before promotion so the new piece is tested against the emptied well.
    // Promotion copies nextPiece before chooseNextPiece overwrites it.
    clearRows();
    promotePiece();
    chooseNextPiece();
}

void ArcadeTetris::lockPiece()
{
    for (const sf::Vector2i& position : piece) {
        // Every index is in range because the restored position fitted.
        well[position.x * rows + position.y] = true;
    }
    soundPlayer->play(landSound);
}

// Rows are copied down from the bottom, skipping the full ones; what is left
// above is emptied. n rows at once score 1 + 2 + ... + n.
void ArcadeTetris::clearRows()
{
    // For example, if rows 19 and 18 are full, both are skipped: row 17 is copied to row 19, and
    // so on, and the 2 cleared rows score 2 * 3 / 2 = 3. Four rows score 10.
    int destination = rows - 1;
    int cleared = 0;
    for (int row = rows - 1; row >= 0; --row) {
        if (isRowFull(row)) {
            ++cleared;
            continue;
        }
        for (int column = 0; column < columns; ++column) {
            well[column * rows + destination] = well[column * rows + row];
        }
        --destination;
    }
    // destination ends as many rows below -1 as rows were cleared, so exactly that many top rows
    // are emptied.
    for (int row = destination; row >= 0; --row) {
        for (int column = 0; column < columns; ++column) {
            well[column * rows + row] = false;
        }
    }
    if (cleared > 0) {
        score += cleared * (cleared + 1) / 2;
        soundPlayer->play(lineSound);
    }
}

// The bounds come before the well is read.
bool ArcadeTetris::fits() const
{
    for (const sf::Vector2i& position : piece) {
        if (position.x < 0 || position.x >= columns || position.y < 0 || position.y >= rows) {
            return false;
        }
        if (isSet(position.x, position.y)) {
            return false;
        }
    }
    return true;
}

// A quarter turn clockwise that keeps the top-left corner of the piece's box.
void ArcadeTetris::rotate()
{
    saveBackup();
    // For example, the bar (3,0) to (6,0) has corner (3,0). After (x, y) becomes (-y, x), it is
    // (0,3) to (0,6) with minimum (0,3). The shift of (3,-3) gives (3,0) to (3,3).
    sf::Vector2i corner = piece[0];
    for (const sf::Vector2i& position : piece) {
        corner.x = std::min(corner.x, position.x);
        corner.y = std::min(corner.y, position.y);
    }
    for (sf::Vector2i& position : piece) {
        position = sf::Vector2i(-position.y, position.x);
    }
    sf::Vector2i turned = piece[0];
    for (const sf::Vector2i& position : piece) {
        turned.x = std::min(turned.x, position.x);
        turned.y = std::min(turned.y, position.y);
    }
    for (sf::Vector2i& position : piece) {
        position += corner - turned;
    }
    if (!fits()) {
        restoreBackup();
    }
}

// A sideways move that does not fit is taken back; a move down is tested by fall.
void ArcadeTetris::move(int dx, int dy)
{
    // The backup is saved for a move down too, so that fall can undo the move.
    saveBackup();
    for (sf::Vector2i& position : piece) {
        position += sf::Vector2i(dx, dy);
    }
    if (dy == 0 && !fits()) {
        restoreBackup();
    }
}

void ArcadeTetris::saveBackup()
{
    std::copy(std::begin(piece), std::end(piece), std::begin(backup));
}

void ArcadeTetris::restoreBackup()
{
    std::copy(std::begin(backup), std::end(backup), std::begin(piece));
}

bool ArcadeTetris::isRowFull(int row) const
{
    for (int column = 0; column < columns; ++column) {
        if (!isSet(column, row)) {
            return false;
        }
    }
    return true;
}

void ArcadeTetris::drawCell(const sf::Vector2i& position, const sf::Color& colour)
{
    cell->setFillColor(colour);
    cell->setPosition(
        wellCorner +
        sf::Vector2f(cellSpacing * static_cast<float>(position.x), cellSpacing * static_cast<float>(position.y)));
    // The cell is drawn straight onto the texture at an absolute position offset from wellCorner.
    texture->draw(*cell);
}

} // namespace zev
