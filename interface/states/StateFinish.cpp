/*
 * Shows the finished campaign's statistics as caption and value pairs under a title. Each pair is
 * revealed by the elapsed time, and a prompt follows the last one. The constructor reads every
 * value, submits the time to the records, then erases the progress, so nothing here reads the
 * progress after that. One shared text object draws every string and is resized between the title
 * and the lines.
 */
#include "interface/states/StateFinish.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextPair.h"
#include "interface/states/StateHelpers.h"

namespace zev {

namespace {

// Baseline row for the title. Line i stands at titleY plus lineStep times i + 2.
const float titleY = 150.0f;
const float lineStep = 50.0f;
const float screenWidth = 800.0f;
const float bandLeft = 100.0f;
const float bandWidth = 600.0f;

} // namespace

// The text object is owned here and deleted in the destructor.
StateFinish::StateFinish()
    : text(new sf::Text())
    , elapsed(0.0f)
{
    prompt = language->getToken("UI.Stats.AnyKey");
    title = language->getToken("UI.Stats.Congratulations");
    // The values are formatted now and kept as strings, since the progress is erased before any
    // drawing.
    addLine("UI.Stats.Playtime", progress->totalTimeText());
    addLine("UI.Stats.Deaths", progress->deathsText());
    addLine("UI.Stats.Collected", progress->itemsTextAll());
    const FontStyle* credits = style->credits;
    if (credits != nullptr && credits->font != nullptr) {
        text->setFont(*credits->font);
        text->setFillColor(credits->colour);
    }
    // Taken before the erase, which empties what they were taken from.
    submitTimes();
    progress->erase();
    application->setMouseCursorVisible(false);
    application->blockInput();
}

StateFinish::~StateFinish()
{
    // The pairs are owned here.
    while (!lines.empty()) {
        delete lines.back();
        lines.pop_back();
    }
    delete text;
}

void StateFinish::addLine(const char* token, const sf::String& value)
{
    lines.push_back(new TextPair(language->getToken(token), value));
}

// A campaign counts on its own board and on every easier one.
void StateFinish::submitTimes()
{
    // With the difficulties ordered easy, then normal, then hard, a hard run goes to all three
    // boards and an easy run only to Easy.
    const int difficulty = progress->difficulty;
    const float time = progress->totalTime;
    if (difficulty >= DIFFICULTY_EASY) {
        records->submitTime("Easy", time);
    }
    if (difficulty >= DIFFICULTY_NORMAL) {
        records->submitTime("Normal", time);
    }
    if (difficulty >= DIFFICULTY_HARD) {
        records->submitTime("Hard", time);
    }
}

float StateFinish::promptTime() const
{
    // With three lines, this is (3 + 1) × 2 = 8 seconds, one step after the last line appears.
    return lineDelay * static_cast<float>(lines.size() + 1);
}

void StateFinish::frame()
{
    elapsed += frameTimer->getDelta(true);
    updateStarField();
    draw();
}

void StateFinish::handleEvent(sf::Event event)
{
    // Keys before the prompt time are ignored, so the statistics cannot be skipped.
    if (isAnyKey(event) && elapsed >= promptTime()) {
        application->setState(STATE_CREDITS);
    }
}

void StateFinish::draw()
{
    drawStarField();
    if (!hasFont()) {
        return;
    }
    const unsigned size = style->credits->size;
    const int layer = Screen::interfaceLayer;
    // The title is drawn at twice the theme size, then the size drops back for the lines.
    text->setCharacterSize(2 * size);
    drawTextOnLayer(*text, title, ALIGN_CENTRE, layer, 0.0f, titleY, screenWidth);
    text->setCharacterSize(size);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        // Line i appears at (i + 1) × lineDelay. Returning here also skips the later lines and the
        // prompt, which come later still.
        if (elapsed < lineDelay * static_cast<float>(i + 1)) {
            return;
        }
        const float y = titleY + lineStep * static_cast<float>(i + 2);
        drawTextOnLayer(*text, lines[i]->caption, ALIGN_LEFT, layer, bandLeft, y, bandWidth);
        drawTextOnLayer(*text, lines[i]->value, ALIGN_RIGHT, layer, bandLeft, y, bandWidth);
    }
    if (elapsed > promptTime()) {
        // With three lines the last stands at 350 and the prompt at 150 + 50 × 6 = 450.
        const float y = titleY + lineStep * static_cast<float>(count + 3);
        drawTextOnLayer(*text, prompt, ALIGN_CENTRE, layer, 0.0f, y, screenWidth);
    }
}

// Without a theme the page draws no text; it still times and takes keys.
bool StateFinish::hasFont() const
{
    // Both are checked because the font is set only in the constructor while the theme can change
    // later.
    return text->getFont() != nullptr && style->credits != nullptr;
}

} // namespace zev
