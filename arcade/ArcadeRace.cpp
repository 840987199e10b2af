#include "arcade/ArcadeRace.h"

#include "core/input/InputNames.h"
#include "core/progress/ArcadeIds.h"
#include "core/util/Utility.h"

#include <cstdlib>

namespace zev {

namespace {

const float stepTime = 0.02f;
const float stripePeriod = 0.02f;
const int startDistance = 25;
const int lastColumn = 24;
// A car scores once its column is below this.
const int passedColumn = -4;
// The player's car is hit by a car whose column lies in this range.
const int crashFrom = -3;
const int crashTo = 5;
const int playerColumn = 1;
const int rowsPerLane = 6;
const int roadLineCount = 4;
const int dashSpacing = 3;
const float cellSpacing = 10.0f;
const float rowShift = -5.0f;
const sf::Color grey(100, 100, 100, 255);

// A car: four columns wide, its last column a single cell pointing right.
const sf::Vector2i carCells[] = {
    {0, 2},
    {0, 4},
    {1, 3},
    {2, 2},
    {2, 3},
    {2, 4},
    {3, 3},
};

} // namespace

ArcadeRace::ArcadeRace(bool withArrows)
    : Arcade(ARCADE_RACE, withArrows)
    , cell(new sf::RectangleShape(sf::Vector2f(9.0f, 9.0f)))
    , lane(1)
    , stripePhase(0)
{
    stepTimer.set(stepTime);
    stripeTicker.setPeriod(stripePeriod);
}

ArcadeRace::~ArcadeRace()
{
    delete cell;
}

void ArcadeRace::newGame()
{
    lane = 1;
    stripePhase = 0;
    for (sf::Vector2i& car : cars) {
        car = sf::Vector2i(0, 0);
    }
    for (int i = 0; i < carCount; ++i) {
        spawnCar();
    }
    for (sf::Vector2i& car : cars) {
        car.x += startDistance;
    }
}

// The step drops the rest of the frame's time, so the cars move at most one
// column a frame; the dashes keep theirs.
void ArcadeRace::updateGame()
{
    if (!stepTimer.update(true)) {
        scroll();
        stepTimer.restart();
    }
    stripePhase -= stripeTicker.tick(true);
    if (stripePhase < 0) {
        stripePhase = dashSpacing - 1;
    }
    if (crashed()) {
        gameOver();
    }
}

void ArcadeRace::drawGame()
{
    // The outer lines are the road's red edges.
    for (int line = 0; line < roadLineCount; ++line) {
        drawRoadLine(line, line == 0 || line == roadLineCount - 1 ? sf::Color::Red : grey);
    }
    drawCar(playerColumn, lane, sf::Color::Green);
    for (const sf::Vector2i& car : cars) {
        drawCar(car.x, car.y, sf::Color::White);
    }
}

void ArcadeRace::handleGameInput()
{
    if (isPressed(ACTION_UP)) {
        --lane;
    }
    if (isPressed(ACTION_DOWN)) {
        ++lane;
    }
    lane = clamp(lane, 0, laneCount - 1);
}

void ArcadeRace::scroll()
{
    for (sf::Vector2i& car : cars) {
        --car.x;
    }
    if (cars[0].x < passedColumn) {
        ++score;
        spawnCar();
    }
}

// The queue moves up; the new last car comes 10 to 17 columns behind the one
// before it.
void ArcadeRace::spawnCar()
{
    cars[0] = cars[1];
    cars[1] = cars[2];
    cars[2].y = std::rand() % laneCount;
    cars[2].x = cars[1].x + std::rand() % 8 + 10;
}

bool ArcadeRace::crashed() const
{
    return cars[0].y == lane && cars[0].x >= crashFrom && cars[0].x <= crashTo;
}

void ArcadeRace::drawRoadLine(int line, const sf::Color& colour)
{
    for (int column = stripePhase; column <= lastColumn; column += dashSpacing) {
        drawCell(column, rowsPerLane * line + 1, colour);
    }
}

void ArcadeRace::drawCar(int column, int carLane, const sf::Color& colour)
{
    for (const sf::Vector2i& offset : carCells) {
        drawCell(column + offset.x, rowsPerLane * carLane + 1 + offset.y, colour);
    }
}

void ArcadeRace::drawCell(int column, int row, const sf::Color& colour)
{
    if (column > lastColumn) {
        return;
    }
    cell->setFillColor(colour);
    drawInPlayArea(
        *cell,
        sf::Vector2f(cellSpacing * static_cast<float>(column), cellSpacing * static_cast<float>(row) + rowShift));
}

} // namespace zev
