#pragma once

#include "arcade/Arcade.h"

#include <SFML/Graphics/RectangleShape.hpp>

namespace zev {

// Brick Out: a paddle, a ball and a wall of 10 by 10 bricks; three balls, one
// point per brick. Positions are play-area coordinates.
class ArcadeBrickOut : public Arcade {
public:
    static constexpr int columns = 10;
    static constexpr int rows = 10;
    static constexpr int lifeCount = 3;

    explicit ArcadeBrickOut(bool withArrows);
    ~ArcadeBrickOut() override;

    const sf::SoundBuffer* wallSound;
    const sf::SoundBuffer* tileSound;
    const sf::SoundBuffer* clearSound;
    sf::RectangleShape* paddle;
    sf::RectangleShape* brick;
    // Also the lives shown above the play area.
    sf::RectangleShape* ball;
    // Top-left corner of the ball.
    sf::Vector2f ballPosition;
    sf::Vector2f ballVelocity;
    // Index column * 10 + row.
    bool bricks[columns * rows];
    // The ball rests on the paddle until it is launched.
    bool stuck;
    int lives;
    // Left edge of the paddle.
    float paddleX;

protected:
    void newGame() override;
    void updateGame() override;
    void drawGame() override;
    void handleGameInput() override;

private:
    void resetWall();
    void movePaddle(int direction);
    void launchBall();
    void loseBall();
    void checkWallCleared();
    // False when the ball is lost below the paddle.
    bool bounceBall();
    void bouncePaddle();
    void hitBrick(int column, int row);
    void sendBall(float angle);
};

} // namespace zev
