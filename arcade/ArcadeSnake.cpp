#include "arcade/ArcadeSnake.h"

#include "core/input/InputNames.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/ArcadeIds.h"

#include <cstdlib>

namespace zev {

namespace {

const float stepTime = 0.1f;
const float foodBlinkPeriod = 0.25f;
const float cellSpacing = 10.0f;

} // namespace

ArcadeSnake::ArcadeSnake(bool withArrows)
    : Arcade(ARCADE_SNAKE, withArrows)
    , direction(DIRECTION_RIGHT)
    , nextDirection(DIRECTION_RIGHT)
    , cell(new sf::RectangleShape(sf::Vector2f(9.0f, 9.0f)))
    , eatSound(findSound("Meta.Arcade.Snake.Eat"))
    , clearSound(findSound("Meta.Arcade.Snake.Clear"))
    , food(0, 0)
{
    stepTimer.set(stepTime);
}

ArcadeSnake::~ArcadeSnake()
{
    delete cell;
}

void ArcadeSnake::newGame()
{
    blinker.period = foodBlinkPeriod;
    blinker.reset();
    direction = DIRECTION_RIGHT;
    nextDirection = DIRECTION_RIGHT;
    body = {
        {3, 10},
        {2, 10},
        {1, 10}
    };
    placeFood();
}

// The step drops the rest of the frame's time: at most one cell a frame.
void ArcadeSnake::updateGame()
{
    if (!stepTimer.update(true)) {
        if (!step()) {
            gameOver();
        }
        stepTimer.restart();
    }
    blinker.update(true);
}

void ArcadeSnake::drawGame()
{
    for (size_t i = 0; i < body.size(); ++i) {
        drawCell(body[i], i == 0 ? sf::Color::Green : sf::Color::White);
    }
    if (blinker.on) {
        drawCell(food, sf::Color::Red);
    }
}

void ArcadeSnake::handleGameInput()
{
    if (isPressed(ACTION_LEFT)) {
        turn(DIRECTION_LEFT);
    }
    if (isPressed(ACTION_RIGHT)) {
        turn(DIRECTION_RIGHT);
    }
    if (isPressed(ACTION_UP)) {
        turn(DIRECTION_UP);
    }
    if (isPressed(ACTION_DOWN)) {
        turn(DIRECTION_DOWN);
    }
}

// Free cells are counted on the body as it is now, so during a meal the
// appended cell (0, 0) counts as taken and the head's target as free.
void ArcadeSnake::placeFood()
{
    std::vector<sf::Vector2i> free;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (!onBody(sf::Vector2i(column, row))) {
                free.push_back(sf::Vector2i(column, row));
            }
        }
    }
    if (free.empty()) {
        // A full grid: a new snake, the score stays.
        soundPlayer->play(clearSound);
        newGame();
        return;
    }
    food = free[static_cast<size_t>(std::rand()) % free.size()];
}

// A meal may start a new snake inside placeFood, so the body is read afresh
// after it and nothing of the old one is kept across.
bool ArcadeSnake::step()
{
    direction = nextDirection;
    const sf::Vector2i target = body.front() + directionVector2i(direction);
    if (target.x < 0 || target.x >= columns || target.y < 0 || target.y >= rows) {
        return false;
    }
    if (onBody(target)) {
        return false;
    }
    if (target == food) {
        body.push_back(sf::Vector2i(0, 0));
        ++score;
        soundPlayer->play(eatSound);
        placeFood();
    }
    for (size_t i = body.size() - 1; i > 0; --i) {
        body[i] = body[i - 1];
    }
    body.front() = target;
    return true;
}

// Tested against the last move, so two turns between moves cannot reverse.
void ArcadeSnake::turn(Direction turnTo)
{
    if (directionAxis(turnTo) == directionAxis(direction)) {
        return;
    }
    nextDirection = turnTo;
}

bool ArcadeSnake::onBody(const sf::Vector2i& position) const
{
    for (const sf::Vector2i& part : body) {
        if (part == position) {
            return true;
        }
    }
    return false;
}

void ArcadeSnake::drawCell(const sf::Vector2i& position, const sf::Color& colour)
{
    cell->setFillColor(colour);
    drawInPlayArea(
        *cell,
        sf::Vector2f(cellSpacing * static_cast<float>(position.x), cellSpacing * static_cast<float>(position.y)));
}

} // namespace zev
