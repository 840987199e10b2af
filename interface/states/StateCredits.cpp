/*
 * Builds the credits once as a column of heap-allocated texts, then scrolls every line up each
 * frame until the last one has passed the top edge or a key is pressed, and then asks for the main
 * menu. A running cursor lays the column out from top to bottom. Each line kind takes its size,
 * style, alignment and the gap after it from a table. Headings add an extra gap before themselves.
 * The destructor frees the texts.
 */
#include "interface/states/StateCredits.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/app/Version.h"
#include "core/data/DataStore.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextFormat.h"
#include "interface/states/StateHelpers.h"

#include <jansson.h>

#include <cmath>
#include <string>

namespace zev {

namespace {

// Lines stand in the band from x 100 to 700.
const float bandLeft = 100.0f;
const float bandWidth = 600.0f;
// A heading starts this far below where the next entry would have stood.
const float headingGap = 100.0f;

// How one kind of line looks and how far the cursor moves down after it.
struct LineLook {
    // Multiplies the theme's credits font size.
    float sizeFactor;
    sf::Uint32 textStyle;
    int align;
    // Added to the cursor once the line is placed.
    float advance;
};

// By CreditsLineKind.
const LineLook lineLooks[] = {
    {2.0f, sf::Text::Bold,    ALIGN_CENTRE, 120.0f},
    {1.5f, sf::Text::Regular, ALIGN_CENTRE, 60.0f },
    {1.0f, sf::Text::Regular, ALIGN_LEFT,   50.0f },
};

} // namespace

// Before scrolling, the first line's top stands at y 600.
StateCredits::StateCredits()
    : cursor(firstLineY)
{
    // The whole column exists before the first frame, so hasEnded never sees a half-built list.
    buildLines();
    application->setMouseCursorVisible(false);
    application->blockInput();
    playMetaTrack("Meta.Track.Credits");
}

StateCredits::~StateCredits()
{
    // The state owns every text it created.
    while (!lines.empty()) {
        delete lines.back();
        lines.pop_back();
    }
}

// Everyone and everything that made the game: our team and our tools.
void StateCredits::buildLines()
{
    // The title sits at 600 and moves the cursor to 720. The first heading adds its gap (820),
    // takes 60 (880), and its first entry then stands at 880.
    addLine(gameTitle, CREDITS_TITLE);
    addHeading("UI.Credits.Developer");
    addEntries({"The Orbisca team", "Written in C++17", "Built with CMake, Ninja and GCC"});
    addHeading("UI.Credits.Music");
    addEntries({"The Orbisca team", "Synthesised with SoX", "Encoded with oggenc", "Ogg Vorbis by Xiph.Org"});
    addHeading("UI.Credits.Sound");
    addEntries({"SoX", "https://sox.sourceforge.net"});
    addHeading("UI.Credits.Lib");
    addEntries({"SFML", "https://www.sfml-dev.org"});
    addHeading("UI.Credits.MapEditor");
    addEntries({"Tiled", "https://www.mapeditor.org"});
    addHeading("UI.Credits.PrimaryTesting");
    addEntries({"The Orbisca team", "GoogleTest", "Xvfb", "AddressSanitizer", "UndefinedBehaviorSanitizer"});
    addHeading("UI.Credits.Translations");
    addTranslators();
    addHeading("UI.Credits.Special");
    addEntries({"jansson", "DejaVu fonts", "Pillow", "Mesa", "OpenAL Soft", "Debian", "Google Benchmark"});
}

void StateCredits::addHeading(const char* token)
{
    // The gap comes before the heading is placed, so it opens space above it, not below.
    cursor += headingGap;
    addLine(language->getToken(token), CREDITS_HEADING);
}

void StateCredits::addEntries(std::initializer_list<const char*> entries)
{
    for (const char* entry : entries) {
        addLine(entry, CREDITS_ENTRY);
    }
}

// One line per translation: its label, then its authors.
void StateCredits::addTranslators()
{
    const char* key;
    json_t* translation;
    // Each entry of the "Translation" object gives one line. When that object is missing, no lines
    // are added.
    json_object_foreach(json_object_get(dataStore->data, "Translation"), key, translation)
    {
        const char* label = json_string_value(json_object_get(translation, "Label"));
        // A translation without a label still gives a line, one that starts with " - ".
        std::string entry = std::string(label != nullptr ? label : "") + " - ";
        size_t index;
        json_t* author;
        json_array_foreach(json_object_get(translation, "Author"), index, author)
        {
            const char* name = json_string_value(author);
            // A comma goes only before the second and later names, so authors A and B give "Label
            // - A, B". A name that is not a string adds nothing but its comma.
            entry += std::string(index > 0 ? ", " : "") + (name != nullptr ? name : "");
        }
        addLine(toSfString(entry), CREDITS_ENTRY);
    }
}

void StateCredits::addLine(const sf::String& string, int kind)
{
    // The kind must be 0 to 2, the order of CreditsLineKind.
    const LineLook& look = lineLooks[kind];
    sf::Text* text = new sf::Text();
    const FontStyle* credits = style->credits;
    // Without a theme the line has no font: it draws nothing but still scrolls.
    if (credits != nullptr && credits->font != nullptr) {
        text->setFont(*credits->font);
        // Rounded down, so a factor of 1.5 on a size of 25 gives 37.
        text->setCharacterSize(static_cast<unsigned>(std::floor(look.sizeFactor * credits->size)));
        text->setFillColor(credits->colour);
    }
    text->setString(string);
    text->setStyle(look.textStyle);
    // The position is set last, after the string and style, because alignTextX is given the
    // finished text.
    text->setPosition(alignTextX(*text, look.align, bandLeft, bandWidth), cursor);
    cursor += look.advance;
    lines.push_back(text);
}

void StateCredits::frame()
{
    // A negative dy moves the lines up, at scrollSpeed scaled by the frame's delta.
    scroll(-scrollSpeed * frameTimer->getDelta(true));
    if (hasEnded()) {
        application->setState(STATE_MENU);
    }
    updateStarField();
    draw();
}

void StateCredits::handleEvent(sf::Event event)
{
    if (isAnyKey(event)) {
        application->setState(STATE_MENU);
    }
}

void StateCredits::scroll(float dy)
{
    for (sf::Text* line : lines) {
        line->move(0.0f, dy);
    }
}

// The last line's bottom has passed above the top edge.
bool StateCredits::hasEnded() const
{
    // No lines means nothing is left to scroll, so the credits end at once.
    if (lines.empty()) {
        return true;
    }
    const sf::FloatRect bounds = lines.back()->getGlobalBounds();
    // The bottom is top plus height in global bounds, so the credits end only once the whole last
    // line is above y 0.
    return bounds.top + bounds.height < 0.0f;
}

void StateCredits::draw()
{
    drawStarField();
    for (sf::Text* line : lines) {
        screen->draw(*line, Screen::interfaceLayer, SHADING_PLAIN);
    }
}

} // namespace zev
