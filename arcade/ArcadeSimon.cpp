/*
 * A Simon memory game: a timer drives a phase machine in step(), and pressPad both shows a pad of
 * the sequence and judges the player's press against it. newGame rolls a fresh sequence, and each
 * completed pass adds one step to length until all sequenceLength steps have been repeated, after
 * which a new sequence starts. The lamps array is the only link between game logic and drawing:
 * step and pressPad set it, and drawGame reads it to colour the pads. Presses count only in
 * PHASE_PLAYER.
 */
#include "arcade/ArcadeSimon.h"

#include "core/input/InputNames.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/ArcadeIds.h"

#include <cstdlib>
#include <initializer_list>

namespace zev {

namespace {

// Seconds. A pad stays lit for litTime after each show or press, pauseTime separates shown pads,
// and passPauseTime follows a repeated pass before the next showing.
const float litTime = 0.33f;
const float pauseTime = 0.1f;
const float passPauseTime = 0.66f;
const sf::Uint8 litLevel = 255;
const sf::Uint8 darkLevel = 100;

// Channels of 0 or 1, scaled by the lit or dark level.
const sf::Color topColour(0, 1, 0);
const sf::Color bottomColour(0, 0, 1);
const sf::Color leftColour(1, 1, 0);
const sf::Color rightColour(1, 0, 0);

// The shape is heap-allocated with its points in the given order; the constructor keeps the four
// results and the destructor deletes them. The white outline is visible only when drawPad gives it
// thickness.
sf::ConvexShape* makePad(std::initializer_list<sf::Vector2f> points)
{
    sf::ConvexShape* pad = new sf::ConvexShape(points.size());
    size_t index = 0;
    for (const sf::Vector2f& point : points) {
        pad->setPoint(index++, point);
    }
    pad->setOutlineColor(sf::Color::White);
    return pad;
}

} // namespace

ArcadeSimon::ArcadeSimon(bool withArrows)
    : Arcade(ARCADE_SIMON, withArrows)
    , phase(PHASE_SHOWING)
    , sequence()
    , padTop(makePad({
          {45.0f,  10.0f},
          {205.0f, 10.0f},
          {165.0f, 50.0f},
          {85.0f,  50.0f}
}))
    , padBottom(makePad({{45.0f, 190.0f}, {205.0f, 190.0f}, {165.0f, 150.0f}, {85.0f, 150.0f}}))
    , padLeft(makePad({{35.0f, 20.0f}, {75.0f, 60.0f}, {75.0f, 140.0f}, {35.0f, 180.0f}}))
    , padRight(makePad({{215.0f, 20.0f}, {175.0f, 60.0f}, {175.0f, 140.0f}, {215.0f, 180.0f}}))
    , upSound(findSound("Meta.Arcade.Simon.Up"))
    , downSound(findSound("Meta.Arcade.Simon.Down"))
    , leftSound(findSound("Meta.Arcade.Simon.Left"))
    , rightSound(findSound("Meta.Arcade.Simon.Right"))
    , correctSound(findSound("Meta.Arcade.Simon.Correct"))
    , lamps()
    , length(1)
    , position(0)
{
    // Set once: a new game shows its first pad when what is left has run out.
    timer.set(litTime);
}

ArcadeSimon::~ArcadeSimon()
{
    delete padTop;
    delete padBottom;
    delete padLeft;
    delete padRight;
}

void ArcadeSimon::newGame()
{
    // Every step is rolled independently with rand() % 4, so repeats are possible.
    for (int& pad : sequence) {
        pad = std::rand() % PAD_COUNT;
    }
    position = 0;
    length = 1;
    phase = PHASE_SHOWING;
    setLamps(false);
}

void ArcadeSimon::updateGame()
{
    // step runs only on a frame where update returns false, taken as the current phase's time
    // having run out.
    if (!timer.update(true)) {
        step();
    }
}

void ArcadeSimon::drawGame()
{
    drawPad(*padTop, PAD_TOP, topColour);
    drawPad(*padBottom, PAD_BOTTOM, bottomColour);
    drawPad(*padLeft, PAD_LEFT, leftColour);
    drawPad(*padRight, PAD_RIGHT, rightColour);
}

// Only the player's turn takes presses, and the turn ends with the press that
// completes the pass or loses the game: a second key in that frame is not judged.
void ArcadeSimon::handleGameInput()
{
    const struct {
        ControlActionValue action;
        int pad;
    } keys[] = {
        {ACTION_UP,    PAD_TOP   },
        {ACTION_DOWN,  PAD_BOTTOM},
        {ACTION_LEFT,  PAD_LEFT  },
        {ACTION_RIGHT, PAD_RIGHT },
    };
    for (const auto& key : keys) {
        // The check is inside the loop because an earlier key's pressPad can change the phase in
        // this same call.
        if (phase != PHASE_PLAYER || state != ARCADE_PLAYING) {
            return;
        }
        if (isPressed(key.action)) {
            pressPad(key.pad);
        }
    }
}

// The phase's time has run out.
void ArcadeSimon::step()
{
    switch (phase) {
    case PHASE_SHOWING:
        // Darkening every pad here gives the gap that makes two equal steps in a row visible as
        // two flashes.
        phase = PHASE_PAUSE;
        timer.set(pauseTime);
        setLamps(false);
        break;
    case PHASE_PAUSE:
        phase = PHASE_SHOWING;
        // The phase is set before the call so pressPad takes its showing branch, which may hand
        // over to the player once position reaches length.
        pressPad(sequence[position]);
        break;
    case PHASE_PLAYER:
        // Every frame while the player thinks.
        setLamps(false);
        break;
    case PHASE_PASS_COMPLETE:
        phase = PHASE_PAUSE;
        position = 0;
        // For example, after 3 of 3 steps repeated, length becomes 4 and the whole sequence is
        // shown again from position 0.
        ++length;
        timer.set(passPauseTime);
        // Only when all 12 steps were repeated does length reach 13: every lamp lights, the
        // correct sound plays, and after passPauseTime newGame starts again.
        setLamps(length > sequenceLength);
        if (length > sequenceLength) {
            phase = PHASE_SEQUENCE_COMPLETE;
            soundPlayer->play(correctSound);
        }
        break;
    case PHASE_SEQUENCE_COMPLETE:
        // A new sequence; the score stays.
        newGame();
        break;
    }
}

void ArcadeSimon::setLamps(bool on)
{
    for (bool& lamp : lamps) {
        lamp = on;
    }
}

void ArcadeSimon::pressPad(int pad)
{
    // position stays below length, and length stays at most 12 while this is called, so the index
    // is in range. During showing, the pad always matches, because step passes sequence[position].
    if (pad != sequence[position]) {
        gameOver();
        return;
    }
    setLamps(false);
    lamps[pad] = true;
    soundPlayer->play(padSound(pad));
    timer.set(litTime);
    ++position;
    if (phase == PHASE_SHOWING) {
        // The player may answer while the last shown pad is still lit.
        if (position == length) {
            position = 0;
            phase = PHASE_PLAYER;
        }
    } else if (phase == PHASE_PLAYER) {
        // One point per correct press, so repeating the full sequence scores 1 + 2 + ... + 12 =
        // 78.
        ++score;
        if (position == length) {
            position = 0;
            phase = PHASE_PASS_COMPLETE;
        }
    }
}

const sf::SoundBuffer* ArcadeSimon::padSound(int pad) const
{
    // PAD_TOP and any other value take the default.
    switch (pad) {
    case PAD_BOTTOM:
        return downSound;
    case PAD_LEFT:
        return leftSound;
    case PAD_RIGHT:
        return rightSound;
    default:
        return upSound;
    }
}

void ArcadeSimon::drawPad(sf::ConvexShape& shape, int pad, const sf::Color& base)
{
    // Each channel is 0 or 1 times the level. For example, the lit top pad is (0, 255, 0), and the
    // dark left pad is (100, 100, 0).
    const sf::Uint8 level = lamps[pad] ? litLevel : darkLevel;
    shape.setFillColor(sf::Color(static_cast<sf::Uint8>(base.r * level), static_cast<sf::Uint8>(base.g * level),
                                 static_cast<sf::Uint8>(base.b * level), 255));
    shape.setOutlineThickness(lamps[pad] ? 1.0f : 0.0f);
    drawInPlayArea(shape, sf::Vector2f(0.0f, 0.0f));
}

} // namespace zev
