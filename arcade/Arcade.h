#pragma once

#include "core/app/TimerBlink.h"
#include "core/media/RectangleShape.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

enum ArcadeState { ARCADE_TITLE = 0, ARCADE_PLAYING = 1, ARCADE_GAMEOVER = 2 };

// A cabinet game: the screen texture the cabinet panel shows, the title,
// playing and game-over screens, the score lines, the shared sounds and the
// hand-over of the score to the records. A game adds only its own new game,
// update, drawing and input. Everything runs on the real frame step, so the
// cabinets also play while the level is frozen.
class Arcade {
public:
    static constexpr unsigned screenSize = 256;
    // The play area inside the screen texture.
    static constexpr float playWidth = 250.0f;
    static constexpr float playHeight = 200.0f;

    Arcade(int id, bool withArrows);
    virtual ~Arcade();

    Arcade(const Arcade&) = delete;
    Arcade& operator=(const Arcade&) = delete;

    // Each frame, in this order.
    void handleInput();
    void update();
    void draw();

    // A game ends itself through this.
    void gameOver();

    int id;
    ArcadeState state;
    RectangleShape* frame;
    TimerBlink blinker;
    int score;
    const sf::SoundBuffer* pick;
    const sf::SoundBuffer* over;
    sf::RenderTexture* texture;
    sf::Sprite* sprite;
    sf::Text* text;
    sf::String title;
    // Top-left corner of the play area in the texture.
    sf::Vector2f origin;
    int rank;
    int worldRecord;
    int highScore;
    // False once the player leaves the cabinet; the panel then closes.
    bool running;
    // highScore, rank and worldRecord are up to date.
    bool scoresFresh;

protected:
    virtual void newGame();
    virtual void updateGame();
    virtual void drawGame();
    virtual void handleGameInput();

    void showTitle();

    // For the games.
    static float step();
    static bool isPressed(int action);
    static bool isHeld(int action);
    // The sound record named by the data tree's member at `path`; a missing
    // record logs its error and leaves the game silent there.
    static const sf::SoundBuffer* findSound(const char* path);
    // Draws `shape` into the texture at a position in play-area coordinates.
    void drawInPlayArea(sf::Shape& shape, const sf::Vector2f& position);

private:
    void start();
    void quit();
    void abort();
    void submitScore();
    void refreshScores();

    void drawScores();
    void drawScoreLine(const char* label, int value, float y);
    void drawTitle(const sf::String& line);
    void drawPressStart();
    void drawFrame();
    // Without a theme there is no font, and the cabinet shows no text.
    bool hasTextStyle() const;
};

} // namespace zev
