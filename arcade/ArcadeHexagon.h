#pragma once

#include "arcade/Arcade.h"
#include "core/app/Timer.h"
#include "core/app/TimerLoop.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace zev {

// Hexagon: walls close in on a small hexagon sector by sector while the field
// turns one way and the other; the player's dot circles at radius 25 and must
// keep out of them. One point per second. The field has a texture of its own.
class ArcadeHexagon : public Arcade {
public:
    static constexpr int sectorCount = 6;

    explicit ArcadeHexagon(bool withArrows);
    ~ArcadeHexagon() override;

    // Each whole period is a point.
    TimerLoop scoreTicker;
    // One full turn at the current speed.
    Timer rotationTimer;
    sf::CircleShape* hexagon;
    sf::CircleShape* player;
    // Set and drawn once per wall.
    sf::ConvexShape* wall;
    sf::RenderTexture* field;
    sf::Sprite* fieldSprite;
    sf::Vertex spoke[2];
    sf::Vector2f centre;
    // Distance from the centre of each sector's wall's inner edge.
    float walls[sectorCount];
    float rotationSpeed;
    float fieldAngle;
    // Within the field, 0 to 2 pi.
    float playerAngle;

protected:
    void newGame() override;
    void updateGame() override;
    void drawGame() override;
    void handleGameInput() override;

private:
    void newWave();
    void reverseRotation();
    void movePlayer(int direction);
    // Whether the wall of the sector at field angle `angle` covers the player's radius.
    bool collides(float angle) const;
    bool anyWallLeft() const;
    sf::Vector2f fieldPoint(float angle, float radius) const;
    void drawSector(int sector);
};

} // namespace zev
