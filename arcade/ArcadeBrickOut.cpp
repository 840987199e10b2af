/*
 * Plays Brick Out on the cabinet shell. Input moves the paddle and launches the ball. Each update
 * either parks the ball on the paddle or moves it and then resolves the walls, the loss, the
 * paddle and the bricks. Drawing paints the paddle, the spare balls, the bricks and the ball in
 * play-area coordinates. The bricks array is shared state: hitBrick clears entries and scores
 * them, and checkWallCleared refills it through resetWall once every entry is false.
 */
#include "arcade/ArcadeBrickOut.h"

#include "core/input/InputNames.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/ArcadeIds.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"

#include <SFML/Graphics/Rect.hpp>

#include <cmath>

namespace zev {

namespace {

const float ballSpeed = 250.0f;
const float paddleSpeed = 250.0f;
// Launch goes up and to the right at 45 degrees.
const float launchAngle = pi / 4.0f;
const float paddleTop = 190.0f;
const float paddleWidth = 75.0f;
// 250 play width minus the 75 paddle width.
const float paddleMaxX = 175.0f;
// (250 - 75) / 2, so the paddle starts centred.
const float paddleStartX = 87.5f;
// Where the ball rests on the paddle: centred, just above it.
const float stuckBallOffset = 32.5f;
// paddleTop 190 minus the 10 ball size.
const float ballRestY = 180.0f;
const float ballSize = 10.0f;
// 250 play width minus the ball size.
const float ballMaxX = 240.0f;
const float lostBelowY = 190.0f;
// A hit needs a real overlap, not a touch.
const float minOverlap = 0.1f;
const float brickWidth = 25.0f;
const float brickHeight = 10.0f;
const float livesSpacing = 15.0f;
// Above the play area: with origin y 53, the spare balls sit at texture y 38.
const float livesY = -15.0f;

} // namespace

// Shapes are drawn a pixel smaller than their collision sizes (75 by 10 paddle, 10 by 10 ball),
// leaving gaps between neighbours.
ArcadeBrickOut::ArcadeBrickOut(bool withArrows)
    : Arcade(ARCADE_BRICKOUT, withArrows)
    , wallSound(findSound("Meta.Arcade.BrickOut.Wall"))
    , tileSound(findSound("Meta.Arcade.BrickOut.Tile"))
    , clearSound(findSound("Meta.Arcade.BrickOut.Clear"))
    , paddle(new sf::RectangleShape(sf::Vector2f(74.0f, 9.0f)))
    , brick(new sf::RectangleShape(sf::Vector2f(24.0f, 9.0f)))
    , ball(new sf::RectangleShape(sf::Vector2f(9.0f, 9.0f)))
    , ballPosition(0.0f, 0.0f)
    , ballVelocity(0.0f, 0.0f)
    , bricks()
    , stuck(true)
    , lives(0)
    , paddleX(paddleStartX)
{
    paddle->setFillColor(sf::Color::Green);
    brick->setFillColor(sf::Color::White);
    ball->setFillColor(sf::Color::Red);
}

ArcadeBrickOut::~ArcadeBrickOut()
{
    delete paddle;
    delete brick;
    delete ball;
}

void ArcadeBrickOut::newGame()
{
    // The score was already zeroed by showTitle.
    lives = lifeCount;
    resetWall();
}

void ArcadeBrickOut::updateGame()
{
    if (stuck) {
        // For example, paddleX 87.5 parks the ball at x 120.
        ballPosition = sf::Vector2f(paddleX + stuckBallOffset, ballRestY);
        return;
    }
    ballPosition += ballVelocity * step();
    if (!bounceBall()) {
        loseBall();
    }
    // Runs even after a lost ball. A cleared wall re-centres the paddle and parks the ball but
    // keeps the score and lives.
    checkWallCleared();
}

void ArcadeBrickOut::drawGame()
{
    drawInPlayArea(*paddle, sf::Vector2f(paddleX, paddleTop));
    // Spare balls use the ball shape at x 0, 15 and 30.
    for (int i = 0; i < lives; ++i) {
        drawInPlayArea(*ball, sf::Vector2f(livesSpacing * static_cast<float>(i), livesY));
    }
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (bricks[column * rows + row]) {
                drawInPlayArea(
                    *brick,
                    sf::Vector2f(brickWidth * static_cast<float>(column), brickHeight * static_cast<float>(row)));
            }
        }
    }
    drawInPlayArea(*ball, ballPosition);
}

void ArcadeBrickOut::handleGameInput()
{
    if (isHeld(ACTION_LEFT)) {
        movePaddle(-1);
    }
    if (isHeld(ACTION_RIGHT)) {
        movePaddle(1);
    }
    if (isPressed(ACTION_JUMP)) {
        launchBall();
    }
}

void ArcadeBrickOut::resetWall()
{
    paddleX = paddleStartX;
    stuck = true;
    for (bool& present : bricks) {
        present = true;
    }
}

void ArcadeBrickOut::movePaddle(int direction)
{
    // At 250 per second and a 1/60 s frame the paddle moves about 4.2 pixels, clamped to 0 to 175.
    paddleX = clamp(paddleX + static_cast<float>(direction) * paddleSpeed * step(), 0.0f, paddleMaxX);
}

void ArcadeBrickOut::launchBall()
{
    // Jump during flight is ignored.
    if (!stuck) {
        return;
    }
    stuck = false;
    sendBall(launchAngle);
}

// The next update parks the ball on the paddle. The last life's sound comes from gameOver instead.
void ArcadeBrickOut::loseBall()
{
    stuck = true;
    --lives;
    if (lives == 0) {
        gameOver();
    } else {
        soundPlayer->play(over);
    }
}

void ArcadeBrickOut::checkWallCleared()
{
    for (bool present : bricks) {
        if (present) {
            return;
        }
    }
    soundPlayer->play(clearSound);
    resetWall();
}

// The walls first, then the loss below the paddle before the paddle itself,
// then every brick.
bool ArcadeBrickOut::bounceBall()
{
    // Each wall flips the matching velocity and puts the ball back on the edge, so it cannot stay
    // outside.
    if (ballPosition.x < 0.0f) {
        ballVelocity.x = -ballVelocity.x;
        ballPosition.x = 0.0f;
        soundPlayer->play(wallSound);
    }
    if (ballPosition.x > ballMaxX) {
        ballVelocity.x = -ballVelocity.x;
        ballPosition.x = ballMaxX;
        soundPlayer->play(wallSound);
    }
    if (ballPosition.y < 0.0f) {
        ballVelocity.y = -ballVelocity.y;
        ballPosition.y = 0.0f;
        soundPlayer->play(wallSound);
    }
    // Checked before the paddle, so a ball below 190 is lost even if it lies over the paddle.
    if (ballPosition.y > lostBelowY) {
        return false;
    }
    // The paddle is only tested in the band from y 180 to 190.
    if (ballPosition.y > ballRestY) {
        bouncePaddle();
    }
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (bricks[column * rows + row]) {
                // Every remaining brick is tested, so one frame can break several.
                hitBrick(column, row);
            }
        }
    }
    return true;
}

// The angle runs from 15 degrees at the paddle's right end to 165 at its left.
void ArcadeBrickOut::bouncePaddle()
{
    const float x = ballPosition.x;
    // The ball's box must overlap the paddle horizontally, from paddleX - 10 to paddleX + 75.
    if (x < paddleX - ballSize || x > paddleX + paddleWidth) {
        return;
    }
    ballPosition.y = ballRestY;
    // A ball at paddleX + 32.5 gives (pi/12)(1 + 10 * 42.5 / 85) = pi/2, straight up.
    sendBall((pi / 12.0f) * (1.0f + 10.0f * (paddleX + paddleWidth - x) / 85.0f));
    soundPlayer->play(wallSound);
}

// Bricks collide as 25 by 10 boxes though drawn a pixel smaller.
void ArcadeBrickOut::hitBrick(int column, int row)
{
    const sf::FloatRect ballBox(ballPosition.x, ballPosition.y, ballSize, ballSize);
    const sf::FloatRect brickBox(brickWidth * static_cast<float>(column), brickHeight * static_cast<float>(row),
                                 brickWidth, brickHeight);
    sf::FloatRect overlap;
    // A hit needs an overlap of at least 0.1 each way.
    if (!ballBox.intersects(brickBox, overlap) || overlap.width < minOverlap || overlap.height < minOverlap) {
        return;
    }
    ++score;
    soundPlayer->play(tileSound);
    // An overlap wider than tall is a top or bottom hit. For example, a 6 by 2 overlap flips y and
    // pushes the ball 2 pixels out.
    if (overlap.width > overlap.height) {
        ballVelocity.y = -ballVelocity.y;
        ballPosition.y += brickBox.top > ballPosition.y ? -overlap.height : overlap.height;
    } else {
        ballVelocity.x = -ballVelocity.x;
        ballPosition.x += brickBox.left > ballPosition.x ? -overlap.width : overlap.width;
    }
    bricks[column * rows + row] = false;
}

void ArcadeBrickOut::sendBall(float angle)
{
    // The speed stays 250 at any angle. y is negated because screen y grows downward.
    ballVelocity = sf::Vector2f(ballSpeed * std::cos(angle), -ballSpeed * std::sin(angle));
}

} // namespace zev
