#pragma once

#include "arcade/Arcade.h"
#include "core/app/Timer.h"

#include <SFML/Graphics/ConvexShape.hpp>

namespace zev {

// Simon: four pads light up in a random sequence of 12 steps, one step more
// each pass, and the player repeats it with the four directions. One point
// per correct press; a wrong press ends the game.
class ArcadeSimon : public Arcade {
public:
    // Pads by number.
    enum Pad { PAD_BOTTOM = 0, PAD_LEFT = 1, PAD_RIGHT = 2, PAD_TOP = 3, PAD_COUNT = 4 };
    enum Phase {
        PHASE_SHOWING = 0,
        PHASE_PAUSE = 1,
        PHASE_PLAYER = 2,
        PHASE_PASS_COMPLETE = 3,
        PHASE_SEQUENCE_COMPLETE = 4
    };
    static constexpr int sequenceLength = 12;

    explicit ArcadeSimon(bool withArrows);
    ~ArcadeSimon() override;

    int phase;
    // The current phase's time.
    Timer timer;
    int sequence[sequenceLength];
    sf::ConvexShape* padTop;
    sf::ConvexShape* padBottom;
    sf::ConvexShape* padLeft;
    sf::ConvexShape* padRight;
    const sf::SoundBuffer* upSound;
    const sf::SoundBuffer* downSound;
    const sf::SoundBuffer* leftSound;
    const sf::SoundBuffer* rightSound;
    const sf::SoundBuffer* correctSound;
    // By pad number.
    bool lamps[PAD_COUNT];
    // Steps shown and asked for in this pass.
    int length;
    // The step being shown or expected.
    int position;

protected:
    void newGame() override;
    void updateGame() override;
    void drawGame() override;
    void handleGameInput() override;

private:
    void step();
    void setLamps(bool on);
    // The pad shown next and the player's press alike.
    void pressPad(int pad);
    const sf::SoundBuffer* padSound(int pad) const;
    void drawPad(sf::ConvexShape& shape, int pad, const sf::Color& base);
};

} // namespace zev
