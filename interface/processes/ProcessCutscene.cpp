/*
 * Plays a cutscene. The constructor sets the text, fits the slideshow's duration to the text's
 * climb and blocks input. Each frame lifts the text by textSpeed times the frame step, advances
 * the slideshow and draws every line with an alpha taken from its height. The scene ends through
 * finish, once, when the slideshow stops or any key is pressed.
 */
#include "interface/processes/ProcessCutscene.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Style.h"
#include "core/content/DataCutscene.h"
#include "core/content/DataTrack.h"
#include "core/media/Slideshow.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "core/text/TextBlock.h"
#include "core/text/TextDrawing.h"
#include "core/util/Geometry.h"
#include "interface/states/StateHelpers.h"

namespace zev {

namespace {

const sf::Vector2f textStart(100.0f, 600.0f);
const float textWidth = 600.0f;
// Added to the font's line spacing; the text block adds 5 of its own.
const int extraLineSpacing = 10;
const sf::Vector2f slidePosition(400.0f, 200.0f);
// The text shows between these two heights, fading at both ends.
const float textTop = 350.0f;
const float textBand = 250.0f;
const float textFade = 0.25f;

// The empty list lets a missing record still build a slideshow with no pictures.
const std::vector<Picture*>& slidesOf(const DataCutscene* record)
{
    static const std::vector<Picture*> none;
    return record != nullptr ? record->slides : none;
}

const FontStyle& cutsceneText()
{
    static const FontStyle none;
    return style->cutscene != nullptr ? *style->cutscene : none;
}

} // namespace

// layoutText must run before startSlideshow, which reads the laid-out text height.
ProcessCutscene::ProcessCutscene(StateGame* owner, DataCutscene* record, bool closing)
    : Process(owner)
    , record(record)
    , closing(closing)
    , slideshow(new Slideshow(slidesOf(record), true))
    , text(new TextBlock(cutsceneText()))
{
    layoutText();
    startSlideshow();
    application->blockInput();
    if (slideshow->playing && record->track != nullptr) {
        record->track->play(true);
    }
}

ProcessCutscene::~ProcessCutscene()
{
    delete slideshow;
    delete text;
}

void ProcessCutscene::layoutText()
{
    text->setString(record != nullptr ? language->getToken(record->text) : sf::String());
    text->setPosition(textStart);
    text->setWidth(textWidth);
    text->setAlign(ALIGN_CENTRE);
    text->setLineHeight(extraLineSpacing + lineSpacing(cutsceneText()));
}

// The pictures last until the top of the last line has risen to the top of
// the text band.
void ProcessCutscene::startSlideshow()
{
    slideshow->setPosition(slidePosition);
    const size_t count = slidesOf(record).size();
    if (count == 0) {
        return;
    }
    const float travel = text->getHeight() + textBand - text->lineHeight;
    slideshow->setDuration(travel / (static_cast<float>(count) * textSpeed));
}

void ProcessCutscene::frame()
{
    text->position.y -= textSpeed * frameTimer->getDelta(true);
    slideshow->update();
    if (!slideshow->playing && alive) {
        finish();
    }
    draw();
}

// The fraction (y - 350) / 250 is 0 at the band's top and 1 at its bottom, e.g. a line at 475
// gives 0.5.
void ProcessCutscene::draw()
{
    slideshow->draw();
    const sf::Color colour = cutsceneText().colour;
    for (size_t i = 0; i < text->lines.size(); ++i) {
        const float y = text->getLineY(static_cast<int>(i));
        sf::Color line = colour;
        line.a = static_cast<sf::Uint8>(static_cast<float>(colour.a) * fadeInOut((y - textTop) / textBand, textFade));
        text->drawLine(static_cast<int>(i), line);
    }
}

void ProcessCutscene::handleEvent(const sf::Event& event)
{
    if (alive && isAnyKey(event)) {
        finish();
    }
}

// Both callers check alive first, so afterCutscene runs at most once.
void ProcessCutscene::finish()
{
    alive = false;
    if (!closing) {
        progress->afterCutscene();
    }
}

} // namespace zev
