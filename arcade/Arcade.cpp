/*
 * Runs the shell shared by every cabinet game as a three-state machine (title, playing, game
 * over), driven each frame by handleInput, update and draw. Input chooses the transitions. Update
 * either advances the game or blinks the big line and polls the records. Draw repaints the whole
 * screen texture. Scores go to the records on game over or abort. The cached high score, rank and
 * world record then stay stale until the records' board is idle. Subclasses fill the four virtual
 * hooks, whose base versions do nothing.
 */
#include "arcade/Arcade.h"

#include "core/app/FrameTimer.h"
#include "core/app/Style.h"
#include "core/content/DataSound.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/ArcadeIds.h"
#include "core/progress/Records.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextFormat.h"
#include "core/util/JsonTree.h"

#include <string>

namespace zev {

namespace {

// Both showTitle and gameOver set the blinker back to this period before resetting it.
const float blinkPeriod = 1.0f;
// One pixel right of and below the frame's corner, so the frame's one-pixel outline sits just
// outside the play area.
const sf::Vector2f playOrigin(3.0f, 53.0f);
const sf::Vector2f framePosition(2.0f, 52.0f);

// Score lines: the label on the left and the value on the right of one span.
const float scoreLineX = 5.0f;
// Labels align left and values right within x 5 to 251 of the 256-wide texture.
const float scoreLineWidth = 246.0f;
const float scoreLineY = 5.0f;
const float rankLineY = 25.0f;
const float worldRecordLineY = 215.0f;
const float bigLineY = 90.0f;
const float bigLineScale = 1.5f;
const float pressStartY = 170.0f;

const char* const highScoreLabel = "HIGH SCORE";
const char* const rankLabel = "RANK";
const char* const worldRecordLabel = "WORLD RECORD";
const char* const scoreLabel = "SCORE";
const char* const gameOverLine = "GAME OVER";
const char* const pressStartLine = "press start button";

} // namespace

// The sprite refers to the render texture's own texture, so both must live until the destructor.
Arcade::Arcade(int id, bool withArrows)
    : id(id)
    , state(ARCADE_TITLE)
    , frame(nullptr)
    , blinker(blinkPeriod)
    , score(0)
    , pick(nullptr)
    , over(nullptr)
    , texture(nullptr)
    , sprite(nullptr)
    , text(nullptr)
    , title(toSfString(enumToName(id, arcadeTitles)))
    , origin(playOrigin)
    , rank(0)
    , worldRecord(0)
    , highScore(0)
    , running(true)
    , scoresFresh(true)
{
    // Read once here so the first title screen has scores. scoresFresh starts true, so
    // refreshScores reads them again only after a submit.
    highScore = records->highScore(id);
    worldRecord = records->worldBestScore(id);
    rank = records->scoreRank(id);

    texture = new sf::RenderTexture();
    texture->create(screenSize, screenSize);
    texture->setRepeated(false);
    texture->setSmooth(false);
    sprite = new sf::Sprite(texture->getTexture());
    text = new sf::Text();
    frame = new RectangleShape(sf::Vector2f(playWidth, playHeight));
    pick = findSound("Meta.Arcade.Misc.Pick");
    over = findSound("Meta.Arcade.Misc.Over");

    // Without an arcade text style the text keeps its defaults and is never drawn, because every
    // text drawer checks hasTextStyle first.
    if (hasTextStyle()) {
        if (style->arcade->font != nullptr) {
            text->setFont(*style->arcade->font);
        }
        text->setCharacterSize(style->arcade->size);
        text->setFillColor(style->arcade->colour);
    }
    if (style->menu.box != nullptr) {
        frame->setStyle(*style->menu.box);
    }
    frame->setPosition(framePosition);
    frame->setFillColor(sf::Color::Transparent);
    frame->setOutlineColor(sf::Color::White);
    frame->setOutlineThickness(1.0f);

    if (withArrows) {
        title = sf::String("< ") + title + sf::String(" >");
    }
    // Also zeroes the score and plays the pick sound.
    showTitle();
}

Arcade::~Arcade()
{
    delete texture;
    delete sprite;
    delete text;
    delete frame;
}

void Arcade::handleInput()
{
    // Jump is tested before Menu, so it wins when both are pressed. Menu during play goes through
    // abort, which still submits the score.
    switch (state) {
    case ARCADE_TITLE:
        if (isPressed(ACTION_JUMP)) {
            start();
        } else if (isPressed(ACTION_MENU)) {
            quit();
        }
        break;
    case ARCADE_PLAYING:
        if (isPressed(ACTION_MENU)) {
            abort();
        } else {
            handleGameInput();
        }
        break;
    case ARCADE_GAMEOVER:
        if (isPressed(ACTION_JUMP)) {
            showTitle();
        } else if (isPressed(ACTION_MENU)) {
            quit();
        }
        break;
    }
}

void Arcade::update()
{
    // While playing, the game owns the frame, and the blinker and score refresh stand still.
    if (state == ARCADE_PLAYING) {
        updateGame();
        return;
    }
    blinker.update(true);
    refreshScores();
}

void Arcade::draw()
{
    // The texture is redrawn from scratch each frame. display() at the end is what makes the new
    // drawing visible through the sprite.
    texture->clear(sf::Color::Transparent);
    switch (state) {
    case ARCADE_TITLE:
        drawScores();
        drawTitle(title);
        drawPressStart();
        break;
    case ARCADE_PLAYING:
        drawScoreLine(scoreLabel, score, scoreLineY);
        drawFrame();
        drawGame();
        break;
    case ARCADE_GAMEOVER:
        drawScores();
        drawTitle(sf::String(gameOverLine));
        break;
    }
    texture->display();
}

// The score stays as it is until showTitle zeroes it, so the game-over screen still has it after
// the submit.
void Arcade::gameOver()
{
    state = ARCADE_GAMEOVER;
    blinker.period = blinkPeriod;
    blinker.reset();
    soundPlayer->play(over);
    submitScore();
}

// The base hooks are empty. A game overrides what it needs.
void Arcade::newGame()
{
}

void Arcade::updateGame()
{
}

void Arcade::drawGame()
{
}

void Arcade::handleGameInput()
{
}

void Arcade::showTitle()
{
    state = ARCADE_TITLE;
    score = 0;
    blinker.period = blinkPeriod;
    blinker.reset();
    soundPlayer->play(pick);
}

// Every game's movement is scaled by this frame delta.
float Arcade::step()
{
    return frameTimer->getDelta(true);
}

// action indexes controls->controls directly, so it must be a valid control index.
bool Arcade::isPressed(int action)
{
    return controls->controls[action]->pressed;
}

bool Arcade::isHeld(int action)
{
    return controls->controls[action]->down;
}

// The data tree's string at path names the sound in the database. An unknown sound gives a null
// buffer.
const sf::SoundBuffer* Arcade::findSound(const char* path)
{
    const DataSound* sound = database->getSound(json_string_value(json_object_get_branch(dataStore->data, path)));
    return sound != nullptr ? sound->buffer : nullptr;
}

// Adds origin (3, 53). For example, a paddle at (87.5, 190) lands at (90.5, 243) in the texture.
void Arcade::drawInPlayArea(sf::Shape& shape, const sf::Vector2f& position)
{
    shape.setPosition(origin + position);
    texture->draw(shape);
}

// State is set before newGame, so a game whose newGame calls showTitle, as ArcadeNone does, ends
// back on the title.
void Arcade::start()
{
    state = ARCADE_PLAYING;
    newGame();
    soundPlayer->play(pick);
}

// The owner sees running go false.
void Arcade::quit()
{
    running = false;
    soundPlayer->play(over);
}

// The submit must come first, because showTitle zeroes the score.
void Arcade::abort()
{
    submitScore();
    showTitle();
}

// The high score is read back at once. Rank and world record wait for refreshScores.
void Arcade::submitScore()
{
    records->submitScore(id, score);
    scoresFresh = false;
    highScore = records->highScore(id);
}

// Rank and world record come from the store's board, so they wait until its
// upload and score requests are done.
void Arcade::refreshScores()
{
    // Polled from update on the title and game-over screens only.
    if (scoresFresh || !records->isBoardIdle(id)) {
        return;
    }
    scoresFresh = true;
    worldRecord = records->worldBestScore(id);
    rank = records->scoreRank(id);
    highScore = records->highScore(id);
}

void Arcade::drawScores()
{
    drawScoreLine(highScoreLabel, highScore, scoreLineY);
    // Zero rank or world record means none is known, and its line is hidden.
    if (rank != 0) {
        drawScoreLine(rankLabel, rank, rankLineY);
    }
    if (worldRecord != 0) {
        drawScoreLine(worldRecordLabel, worldRecord, worldRecordLineY);
    }
}

void Arcade::drawScoreLine(const char* label, int value, float y)
{
    // The ARCADE_NONE cabinet shows no score lines and no start prompt.
    if (id == ARCADE_NONE || !hasTextStyle()) {
        return;
    }
    drawTextOnTarget(*text, sf::String(label), ALIGN_LEFT, *texture, scoreLineX, y, scoreLineWidth);
    drawTextOnTarget(*text, sf::String(std::to_string(value)), ALIGN_RIGHT, *texture, scoreLineX, y, scoreLineWidth);
}

void Arcade::drawTitle(const sf::String& line)
{
    // This skip makes the big line blink.
    if (!blinker.on || !hasTextStyle()) {
        return;
    }
    const unsigned size = style->arcade->size;
    // Scaled by 1.5 and truncated, so size 16 becomes 24. The size is restored afterwards so the
    // score lines keep the normal size.
    text->setCharacterSize(static_cast<unsigned>(static_cast<float>(size) * bigLineScale));
    drawTextOnTarget(*text, line, ALIGN_CENTRE, *texture, 0.0f, bigLineY, static_cast<float>(screenSize));
    text->setCharacterSize(size);
}

void Arcade::drawPressStart()
{
    if (id == ARCADE_NONE || !hasTextStyle()) {
        return;
    }
    drawTextOnTarget(*text, sf::String(pressStartLine), ALIGN_CENTRE, *texture, 0.0f, pressStartY,
                     static_cast<float>(screenSize));
}

void Arcade::drawFrame()
{
    // Drawn after the score line and before drawGame, so the game paints over it.
    texture->draw(*frame);
}

bool Arcade::hasTextStyle() const
{
    return style->arcade != nullptr;
}

} // namespace zev
