/*
 * Shows every achievement as a row of icon, name and description on a framed page, six rows at a
 * time. open reads the records and language into the rows and the progress header and returns to
 * the top; update turns Up, Down and Menu into scrollBy and close, and handleEvent does the same
 * for left clicks on three centred boxes. draw paints the frame, the centred lines and the slots
 * from `scroll` onward; once close has run, isOpen is false.
 */
#include "interface/panels/PanelAchievements.h"

#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/RectangleShape.h"
#include "core/media/SoundPlayer.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/util/JsonTree.h"

#include <string>

namespace zev {

namespace {

const sf::Vector2f pagePosition(20.0f, 20.0f);
const sf::Vector2f frameSize(760.0f, 560.0f);
const float frameOutline = 2.0f;

// Lines centred over the frame, by their top from the page's top.
const float headerY = 10.0f;
const float upperMoreY = 25.0f;
const float lowerMoreY = 490.0f;
const float backY = 525.0f;
const char* const moreText = "...";

// The three mouse boxes stand under the centred lines above.
const float boxLeft = 330.0f;
// With the page at x 20 and the frame 760 wide, each box spans x 350 to 450 around the frame's
// centre at 400; the upper box covers y 45 to 75 and Back 545 to 575.
const sf::Vector2f boxSize(100.0f, 30.0f);

// Each slot is a row of the page, from the page's top-left corner.
const float slotHeight = 75.0f;
const sf::Vector2f iconOffset(75.0f, 87.5f);
const float textX = 112.5f;
const float nameY = 60.0f;
const float descriptionY = 87.5f;

// The sprite the meta data names for an achievement, or for "Locked"; a missing entry or record
// gives null.
const DataSprite* metaSprite(const char* name)
{
    const json_t* record = json_object_get_branchf(dataStore->data, "Meta.GFX.Achievement.%s", name);
    return database->getSprite(json_string_value(record));
}

sf::Sprite* spriteOf(const DataSprite* record)
{
    return record != nullptr && record->picture != nullptr ? record->picture->sprite : nullptr;
}

} // namespace

// rows holds one entry per achievement id, so fillRow can index it by id; applyStyle and
// updateTexts run here so the page has its font and Back text before the first open.
PanelAchievements::PanelAchievements()
    : rows(achievementCount)
    , frame(new RectangleShape(frameSize))
    , text(new sf::Text())
    , position(pagePosition)
    , unlocked(0)
    , scroll(0)
    , opened(false)
{
    frame->setOutlineThickness(frameOutline);
    frame->setPosition(position);
    applyStyle();
    updateTexts();
}

PanelAchievements::~PanelAchievements()
{
    delete frame;
    delete text;
}

void PanelAchievements::open()
{
    // Zeroed so a second open counts afresh rather than adding to the last total.
    unlocked = 0;
    for (int id = 0; id < achievementCount; ++id) {
        fillRow(id);
    }
    // With 12 of 40 unlocked, the header is the progress token followed by " : 12/40".
    header = language->getToken("UI.Stats.Progress") + " : " + std::to_string(unlocked) + "/" +
        std::to_string(achievementCount);
    scroll = 0;
    opened = true;
}

void PanelAchievements::fillRow(int id)
{
    const char* name = enumToName(id, AchievementId);
    AchievementRow& row = rows[static_cast<size_t>(id)];
    row.icon = spriteOf(metaSprite(name));
    row.name = language->getTokenf("UI.Achievement.%s.Name", name);
    row.description = language->getTokenf("UI.Achievement.%s.Description", name);
    // A locked row keeps its name and description; only its icon becomes the locked one.
    if (records->isUnlocked(id)) {
        ++unlocked;
    } else {
        row.icon = spriteOf(metaSprite("Locked"));
    }
}

void PanelAchievements::update()
{
    const Control* const* control = controls->controls;
    if (control[ACTION_UP]->pressed) {
        scrollBy(-1);
    }
    if (control[ACTION_DOWN]->pressed) {
        scrollBy(1);
    }
    if (control[ACTION_MENU]->pressed) {
        close();
    }
}

void PanelAchievements::handleEvent(const sf::Event& event)
{
    if (event.type != sf::Event::MouseButtonReleased || event.mouseButton.button != sf::Mouse::Left) {
        return;
    }
    const sf::Vector2f point = screen->mapWindowToLayer(
        Screen::interfaceLayer,
        sf::Vector2f(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)));
    const auto box = [this](float top) {
        return sf::FloatRect(position.x + boxLeft, position.y + top, boxSize.x, boxSize.y);
    };
    if (box(upperMoreY).contains(point)) {
        scrollBy(-1);
    }
    if (box(lowerMoreY).contains(point)) {
        scrollBy(1);
    }
    if (box(backY).contains(point)) {
        close();
    }
}

// Stops at both ends without a sound.
void PanelAchievements::scrollBy(int step)
{
    const int next = scroll + step;
    // A click on a "..." box at an end goes through this check too, so it does nothing where draw
    // hides that line.
    if (next < 0 || next > lastScroll) {
        return;
    }
    scroll = next;
    soundPlayer->play(style->menu.blip);
}

void PanelAchievements::close()
{
    opened = false;
    soundPlayer->play(style->menu.back);
}

void PanelAchievements::draw()
{
    screen->draw(*frame, Screen::interfaceLayer, SHADING_PLAIN);
    drawCentred(header, headerY);
    if (scroll > 0) {
        drawCentred(moreText, upperMoreY);
    }
    if (scroll < lastScroll) {
        drawCentred(moreText, lowerMoreY);
    }
    drawCentred(backText, backY);
    for (int slot = 0; slot < visibleRows; ++slot) {
        drawRow(slot);
    }
}

void PanelAchievements::drawRow(int slot)
{
    // Slots 0 to 5 show rows scroll to scroll + 5; with scroll at most lastScroll, the last index
    // is at most achievementCount - 1.
    const AchievementRow& row = rows[static_cast<size_t>(scroll + slot)];
    // For slot 2 the top is 20 + 150 = 170: the name stands at y 230, the description and the icon
    // at 257.5.
    const float top = position.y + slotHeight * static_cast<float>(slot);
    if (row.icon != nullptr) {
        row.icon->setPosition(position.x + iconOffset.x, top + iconOffset.y);
        screen->draw(*row.icon, Screen::interfaceLayer, SHADING_PLAIN);
    }
    if (hasFont()) {
        drawTextOnLayer(*text, row.name, ALIGN_LEFT, Screen::interfaceLayer, position.x + textX, top + nameY, 0.0f);
        drawTextOnLayer(*text, row.description, ALIGN_LEFT, Screen::interfaceLayer, position.x + textX,
                        top + descriptionY, 0.0f);
    }
}

void PanelAchievements::drawCentred(const sf::String& string, float y)
{
    if (hasFont()) {
        drawTextOnLayer(*text, string, ALIGN_CENTRE, Screen::interfaceLayer, position.x, position.y + y, frameSize.x);
    }
}

void PanelAchievements::applyStyle()
{
    frame->setStyle(style->page != nullptr ? *style->page : BoxStyle());
    const FontStyle* textStyle = style->menu.text;
    // Without a font nothing is set, so hasFont stays false and only the frame and icons are
    // drawn.
    if (textStyle != nullptr && textStyle->font != nullptr) {
        text->setFont(*textStyle->font);
        text->setCharacterSize(textStyle->size);
        text->setFillColor(textStyle->colour);
    }
}

void PanelAchievements::updateTexts()
{
    // Only Back is read here; the header and rows take the language when open runs.
    backText = language->getToken("UI.Menu.Misc.Back");
}

// Without a theme there is no font, and no text is drawn.
bool PanelAchievements::hasFont() const
{
    return text->getFont() != nullptr;
}

} // namespace zev
