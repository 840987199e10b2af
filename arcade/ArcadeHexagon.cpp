/*
 * Plays Hexagon. Six wall distances shrink toward the centre each update, and a fresh shuffled
 * wave starts once none is above zero. The field turns at a speed whose sign flips each time
 * rotationTimer runs out. The player's angle is kept relative to the field, so collisions compare
 * it with sectors directly, while drawing adds fieldAngle through fieldPoint. Everything is drawn
 * into the field texture, which then goes onto the screen texture at the play origin.
 */
#include "arcade/ArcadeHexagon.h"

#include "core/input/InputNames.h"
#include "core/progress/ArcadeIds.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zev {

namespace {

const float twoPi = 2.0f * pi;
const float sectorAngle = pi / 3.0f;
// SFML rotations are in degrees.
const float degreesPerRadian = 180.0f / pi;
const unsigned fieldWidth = 250;
const unsigned fieldHeight = 200;
const float hexagonRadius = 20.0f;
const float playerRadius = 2.0f;
// The circle the player's dot runs on.
const float orbit = 25.0f;
const float wallThickness = 20.0f;
const float spokeLength = 200.0f;
// A first wall reaches the orbit after (185 - 25) / 175, about 0.91 s.
const float firstWallDistance = 185.0f;
const float waveSpacing = 75.0f;
const float wallSpeed = 175.0f;
// Radians per second.
const float playerSpeed = 8.0f;
// The start of sector 1.
const float startAngle = pi / 3.0f;
const sf::Color spokeColour(100, 100, 100, 255);

// Into 0 to 2 pi, for an angle at most one turn outside.
float wrapAngle(float angle)
{
    // Only one correction each way, so an angle of exactly 2 pi stays 2 pi. collides folds it back
    // with % sectorCount.
    if (angle < 0.0f) {
        angle += twoPi;
    }
    if (angle > twoPi) {
        angle -= twoPi;
    }
    return angle;
}

} // namespace

// The field texture is the size of the play area, with centre (125, 100).
ArcadeHexagon::ArcadeHexagon(bool withArrows)
    : Arcade(ARCADE_HEXAGON, withArrows)
    , hexagon(new sf::CircleShape(hexagonRadius, 6))
    , player(new sf::CircleShape(playerRadius, 30))
    , wall(new sf::ConvexShape(4))
    , field(new sf::RenderTexture())
    , fieldSprite(nullptr)
    , centre(fieldWidth / 2.0f, fieldHeight / 2.0f)
    , walls()
    , rotationSpeed(1.0f)
    , fieldAngle(0.0f)
    , playerAngle(startAngle)
{
    scoreTicker.setPeriod(1.0f);
    // The origins centre both circles on their positions.
    hexagon->setOrigin(hexagonRadius, hexagonRadius);
    hexagon->setPosition(centre);
    hexagon->setFillColor(sf::Color::Transparent);
    hexagon->setOutlineColor(sf::Color::White);
    hexagon->setOutlineThickness(1.0f);
    player->setOrigin(playerRadius, playerRadius);
    player->setFillColor(sf::Color::Green);
    wall->setFillColor(sf::Color::White);
    field->create(fieldWidth, fieldHeight);
    field->setRepeated(false);
    field->setSmooth(false);
    fieldSprite = new sf::Sprite(field->getTexture());
    fieldSprite->setPosition(origin);
    spoke[0].color = spokeColour;
    spoke[1].color = spokeColour;
    // The field needs no frame around it.
    frame->setOutlineColor(sf::Color::Transparent);
}

ArcadeHexagon::~ArcadeHexagon()
{
    delete hexagon;
    delete player;
    delete wall;
    delete fieldSprite;
    delete field;
}

// The score ticker keeps its phase from the last game.
void ArcadeHexagon::newGame()
{
    fieldAngle = 0.0f;
    // Starting from +1 makes reverseRotation's first spin always negative.
    rotationSpeed = 1.0f;
    playerAngle = startAngle;
    newWave();
    reverseRotation();
}

// The rest of the update runs on after a game over in the same frame.
void ArcadeHexagon::updateGame()
{
    // Adds the whole one-second periods that have passed.
    score += scoreTicker.tick(true);
    // When the update returns false, the turn flips and the timer restarts.
    if (!rotationTimer.update(true)) {
        reverseRotation();
    }
    // Collision is tested before the walls move this frame.
    if (collides(playerAngle)) {
        gameOver();
    }
    fieldAngle += rotationSpeed * step();
    for (float& distance : walls) {
        distance -= wallSpeed * step();
    }
    // A new wave comes only once every wall is at or below 0.
    if (!anyWallLeft()) {
        newWave();
    }
}

void ArcadeHexagon::drawGame()
{
    // The pi/6 offset turns the hexagon's corners onto the spoke angles.
    hexagon->setRotation((fieldAngle + pi / 6.0f) * degreesPerRadian);
    player->setPosition(fieldPoint(playerAngle, orbit));
    field->clear(sf::Color::Transparent);
    field->draw(*hexagon);
    field->draw(*player);
    // Sectors are drawn after the player, so walls cover the dot.
    for (int sector = 0; sector < sectorCount; ++sector) {
        drawSector(sector);
    }
    field->display();
    texture->draw(*fieldSprite);
}

void ArcadeHexagon::handleGameInput()
{
    if (isHeld(ACTION_LEFT)) {
        movePlayer(-1);
    }
    if (isHeld(ACTION_RIGHT)) {
        movePlayer(1);
    }
}

// The first k sectors of a shuffled order close in together, the next k one
// spacing later, and so on.
void ArcadeHexagon::newWave()
{
    std::vector<int> order = {0, 1, 2, 3, 4, 5};
    shuffle(order);
    // k is 1 to 5. With k = 2 and order {3,0,5,1,4,2}, sectors 3 and 0 start at 185, 5 and 1 at
    // 260, and 4 and 2 at 335. Since k is at most 5, the sixth wall always comes later, leaving a
    // gap.
    const int k = std::rand() % 5 + 1;
    for (int i = 0; i < sectorCount; ++i) {
        walls[order[i]] = firstWallDistance + waveSpacing * static_cast<float>(i / k);
    }
}

void ArcadeHexagon::reverseRotation()
{
    // The magnitude is 0.5 pi to pi per second. The timer gets one full turn, for example 2 pi /
    // 0.75 pi, about 2.67 s.
    rotationSpeed = -static_cast<float>(sign(rotationSpeed)) * randomFloat(0.5f, 1.0f) * pi;
    rotationTimer.set(std::fabs(twoPi / rotationSpeed));
}

// A move into a wall is refused; only a wall closing in ends the game.
void ArcadeHexagon::movePlayer(int direction)
{
    // collides wraps the unwrapped angle itself.
    const float angle = playerAngle + static_cast<float>(direction) * playerSpeed * step();
    if (collides(angle)) {
        return;
    }
    playerAngle = wrapAngle(angle);
}

bool ArcadeHexagon::collides(float angle) const
{
    // Angle 2.0 gives 2.0 / 1.047 = 1.9, which is sector 1. A wall covers the orbit while its
    // distance is between 5 and 25.
    const int sector = static_cast<int>(std::floor(wrapAngle(angle) / sectorAngle)) % sectorCount;
    const float distance = walls[sector];
    return distance < orbit && distance + wallThickness > orbit;
}

bool ArcadeHexagon::anyWallLeft() const
{
    for (float distance : walls) {
        if (distance > 0.0f) {
            return true;
        }
    }
    return false;
}

sf::Vector2f ArcadeHexagon::fieldPoint(float angle, float radius) const
{
    // Field-relative angles turn with the field.
    return centre + sf::Vector2f(std::cos(fieldAngle + angle), std::sin(fieldAngle + angle)) * radius;
}

// A wall that has reached the hexagon shrinks to nothing.
void ArcadeHexagon::drawSector(int sector)
{
    const float from = twoPi * static_cast<float>(sector) / sectorCount;
    const float to = twoPi * static_cast<float>(sector + 1) / sectorCount;
    spoke[0].position = fieldPoint(from, hexagonRadius);
    spoke[1].position = fieldPoint(from, spokeLength);
    field->draw(spoke, 2, sf::Lines);
    // Clamped at the hexagon. A distance of 10 draws from 20 to 30, and a distance of -25
    // collapses to nothing.
    const float inner = std::max(walls[sector], hexagonRadius);
    const float outer = std::max(walls[sector] + wallThickness, hexagonRadius);
    wall->setPoint(0, fieldPoint(from, inner));
    wall->setPoint(1, fieldPoint(from, outer));
    wall->setPoint(2, fieldPoint(to, outer));
    wall->setPoint(3, fieldPoint(to, inner));
    field->draw(*wall);
}

} // namespace zev
