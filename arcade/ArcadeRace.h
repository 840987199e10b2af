#pragma once

#include "arcade/Arcade.h"
#include "core/app/Timer.h"
#include "core/app/TimerLoop.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// Race: three lanes drawn in cells, the player's car at the left switching
// lanes and oncoming cars scrolling towards it. One point per car passed.
class ArcadeRace : public Arcade {
public:
    static constexpr int carCount = 3;
    static constexpr int laneCount = 3;

    explicit ArcadeRace(bool withArrows);
    ~ArcadeRace() override;

    // Each run-out moves the cars one column.
    Timer stepTimer;
    // Moves the road's dashes.
    TimerLoop stripeTicker;
    sf::RectangleShape* cell;
    // Nearest first: x the column of the car's left end, y its lane.
    sf::Vector2i cars[carCount];
    // 0 the top lane.
    int lane;
    // The column of the first dash, 0 to 2.
    int stripePhase;

protected:
    void newGame() override;
    void updateGame() override;
    void drawGame() override;
    void handleGameInput() override;

private:
    void scroll();
    void spawnCar();
    bool crashed() const;
    void drawRoadLine(int line, const sf::Color& colour);
    void drawCar(int column, int carLane, const sf::Color& colour);
    void drawCell(int column, int row, const sf::Color& colour);
};

} // namespace zev
