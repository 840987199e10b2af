#pragma once

#include "arcade/Arcade.h"
#include "core/app/Timer.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// Tetris: pieces of four cells fall into a well of 10 by 20 cells; full rows
// disappear and score. The next piece waits beside the well.
class ArcadeTetris : public Arcade {
public:
    static constexpr int columns = 10;
    static constexpr int rows = 20;
    static constexpr int pieceCells = 4;
    static constexpr int pieceKinds = 7;

    explicit ArcadeTetris(bool withArrows);
    ~ArcadeTetris() override;

    // Whether the cell is set; index column * 20 + row.
    bool isSet(int column, int row) const;

    // Time to the next fall step.
    Timer fallTimer;
    sf::RectangleShape* cell;
    const sf::SoundBuffer* landSound;
    const sf::SoundBuffer* lineSound;
    // (column, row) of the falling piece's cells.
    sf::Vector2i piece[pieceCells];
    // In its starting position.
    sf::Vector2i nextPiece[pieceCells];
    // The falling piece before the last move or turn.
    sf::Vector2i backup[pieceCells];
    // Row 0 is the top.
    bool well[columns * rows];

protected:
    void newGame() override;
    void updateGame() override;
    void drawGame() override;
    void handleGameInput() override;

private:
    // Fills nextPiece with a random piece.
    void chooseNextPiece();
    void promotePiece();
    void fall();
    void lockPiece();
    void clearRows();
    bool fits() const;
    void rotate();
    void move(int dx, int dy);
    void saveBackup();
    void restoreBackup();
    bool isRowFull(int row) const;
    void drawCell(const sf::Vector2i& position, const sf::Color& colour);
};

} // namespace zev
