#pragma once

#include "arcade/Arcade.h"
#include "core/app/Timer.h"
#include "core/util/Geometry.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

// Snake: a snake on a grid of 25 by 20 cells moves a cell every 0.1 s, grows
// by a cell per meal and dies on the border or on itself. One point per meal.
class ArcadeSnake : public Arcade {
public:
    static constexpr int columns = 25;
    static constexpr int rows = 20;

    explicit ArcadeSnake(bool withArrows);
    ~ArcadeSnake() override;

    // (column, row), head first.
    std::vector<sf::Vector2i> body;
    Timer stepTimer;
    // Of the last move.
    Direction direction;
    // Of the next move.
    Direction nextDirection;
    sf::RectangleShape* cell;
    const sf::SoundBuffer* eatSound;
    // The grid is full.
    const sf::SoundBuffer* clearSound;
    sf::Vector2i food;

protected:
    void newGame() override;
    void updateGame() override;
    void drawGame() override;
    void handleGameInput() override;

private:
    void placeFood();
    // False: the snake died.
    bool step();
    void turn(Direction turnTo);
    bool onBody(const sf::Vector2i& position) const;
    void drawCell(const sf::Vector2i& position, const sf::Color& colour);
};

} // namespace zev
