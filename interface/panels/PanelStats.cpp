/*
 * Builds the pause page's statistics. refresh re-shades every item icon and rebuilds the caption
 * and value lines from progress. draw paints the frame, the lines down from the top and, outside
 * training, the icons. Icons are made once in the constructor, one per database item, placed by
 * category and by order within it, and are not moved again.
 */
#include "interface/panels/PanelStats.h"

#include "core/app/Screen.h"
#include "core/content/DataItem.h"
#include "core/content/Database.h"
#include "core/media/RectangleShape.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "core/text/TextPair.h"
#include "interface/panels/PanelText.h"
#include "interface/panels/StatsItemIcon.h"

namespace zev {

namespace {

const sf::Vector2f pagePosition(150.0f, 10.0f);
const float pageWidth = 500.0f;
const float frameOutline = 2.0f;
const float textInset = 20.0f;
const float textTop = 10.0f;
// Icons sit a little above their line, from the right edge leftwards.
const float iconRight = 20.0f;
const float iconRaise = 5.0f;

// Indexed by item category; buildLines and the placed counters in createIcons follow this order,
// so a category must lie in 0 to 3.
const char* const categoryTokens[] = {
    "UI.Stats.Item.Misc",
    "UI.Stats.Item.Key",
    "UI.Stats.Item.Freshener",
    "UI.Stats.Item.Game",
};

} // namespace

// applyStyle comes before createIcons, since icon positions use lineHeight.
PanelStats::PanelStats()
    : frame(new RectangleShape())
    , text(new sf::Text())
    , position(pagePosition)
    , width(pageWidth)
    , lineHeight(0.0f)
{
    frame->setPosition(position);
    frame->setOutlineThickness(frameOutline);
    applyStyle();
    createIcons();
}

PanelStats::~PanelStats()
{
    deleteTextPairs(lines);
    while (!icons.empty()) {
        delete icons.back();
        icons.pop_back();
    }
    delete frame;
    delete text;
}

void PanelStats::applyStyle()
{
    lineHeight = menuLineHeight();
    frame->setStyle(menuBoxStyle());
    frame->setSize(sf::Vector2f(width, frameHeight));
    applyMenuText(*text);
}

// Each category's icons form a row on that category's line, growing leftwards.
void PanelStats::createIcons()
{
    // With lineHeight 25, the third icon of category 1 goes to x = 150 + 500 - 20 - 2 * 25 = 580
    // and y = 10 - 5 + (1 + 7 + 1) * 25 = 230.
    int placed[sizeof(categoryTokens) / sizeof(categoryTokens[0])] = {};
    for (DataItem* item : database->items) {
        const int category = item->category;
        const float x = position.x + width - iconRight - static_cast<float>(placed[category]) * lineHeight;
        const float y = position.y - iconRaise + static_cast<float>(category + firstCategoryLine + 1) * lineHeight;
        icons.push_back(new StatsItemIcon(item, sf::Vector2f(x, y)));
        placed[category] += 1;
    }
}

void PanelStats::refresh()
{
    for (StatsItemIcon* icon : icons) {
        icon->refresh();
    }
    deleteTextPairs(lines);
    buildLines();
}

void PanelStats::buildLines()
{
    // Outside training the category captions land at indexes 7 to 10, after five time and count
    // lines, a blank pair and cash; their values are empty so the icons fill those lines.
    if (progress->mode == MODE_TRAINING) {
        addLine("UI.Stats.Playtime", progress->totalTimeText());
        addLine("UI.Stats.Collected", progress->itemsTextCurrent());
        addLine("UI.Stats.Deaths", progress->deathsText());
        return;
    }
    addLine("UI.Stats.Playtime", progress->totalTimeText());
    addLine("UI.Stats.CurrentMap", progress->levelTimeText());
    addLine("UI.Stats.Collected", progress->itemsTextAll());
    addLine("UI.Stats.CurrentMap", progress->itemsTextCurrent());
    addLine("UI.Stats.Deaths", progress->deathsText());
    lines.push_back(new TextPair(sf::String(), sf::String()));
    addLine("UI.Stats.Cash", progress->cashText());
    for (const char* token : categoryTokens) {
        addLine(token, sf::String());
    }
}

void PanelStats::addLine(const char* token, const sf::String& value)
{
    lines.push_back(new TextPair(language->getToken(token), value));
}

void PanelStats::updateTexts()
{
    // Rebuilding the lines fetches every caption again in the current language.
    refresh();
}

void PanelStats::draw()
{
    screen->draw(*frame, Screen::interfaceLayer, SHADING_PLAIN);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = position.y + textTop + static_cast<float>(i) * lineHeight;
        drawTextPair(*text, *lines[i], position.x + textInset, y, width - 2.0f * textInset);
    }
    if (progress->mode == MODE_TRAINING) {
        return;
    }
    for (StatsItemIcon* icon : icons) {
        icon->draw();
    }
}

} // namespace zev
