/*
 * Shows the level select for one game mode. open rebuilds the menu with one row per map from the
 * progress level list, each carrying a JSON payload of map and mode names, then a Back row.
 * showLevel reads highlighted and rebuilds the description and stat lines. draw paints the menu
 * and frame, and the preview, description and stats only while highlighted is set. notifyPick
 * hands a payload to the owner through pickCallback.
 */
#include "interface/panels/PanelLevels.h"

#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataMap.h"
#include "core/media/Picture.h"
#include "core/media/RectangleShape.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/text/TextBlock.h"
#include "core/text/TextFormat.h"
#include "core/text/TextPair.h"
#include "core/util/StringHelpers.h"
#include "core/util/TextSizes.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemAction.h"
#include "interface/panels/PanelText.h"

#include <cstdio>
#include <string>

namespace zev {

namespace {

// Root titles by mode; the null-named entry ends the table, in the same form as leaveLevelTokens.
const EnumEntry levelMenuTitles[] = {
    {MODE_TRAINING,   "UI.Menu.Level.Training"  },
    {MODE_DREAM,      "UI.Menu.Level.Dream"     },
    {MODE_NAVIGATION, "UI.Menu.Level.Navigation"},
    {MODE_REPLAY,     "UI.Menu.Level.Replay"    },
    {MODE_TRAINING,   nullptr                   },
};

const char* const backToken = "UI.Menu.Misc.Back";

// With the menu at (10, 200), layout puts the frame at (320, 200), the preview frame at (340,
// 220), the description at (340, 378), the stats at (498, 220) and the picture at (345, 225).
const sf::Vector2f menuPosition(10.0f, 200.0f);
const float menuOuterWidth = 300.0f;
const float menuHeight = 390.0f;
// The frame spans x 320 to 790, and both the description (340 + 430) and the stats (498 + 272) end
// at 770, leaving 20 on the right.
const sf::Vector2f frameSize(470.0f, 390.0f);
const sf::Vector2f previewFrameSize(138.0f, 138.0f);
const float frameOutline = 2.0f;
// Where the page's parts stand, each from the one before.
const sf::Vector2f frameOffset(310.0f, 0.0f);
const sf::Vector2f previewFrameOffset(20.0f, 20.0f);
const sf::Vector2f descriptionOffset(0.0f, 158.0f);
const sf::Vector2f statsOffset(158.0f, 0.0f);
const sf::Vector2f pictureOffset(5.0f, 5.0f);
const float descriptionWidth = 430.0f;

// Falls back to a default FontStyle held in a static, so the returned reference stays valid when
// the theme has no menu text.
const FontStyle& menuText()
{
    static const FontStyle none;
    return style->menu.text != nullptr ? *style->menu.text : none;
}

} // namespace

// highlighted stays null until set elsewhere, so only the menu and frame draw; lineHeight is 0
// until applyStyle runs at the end.
PanelLevels::PanelLevels(void* owner, MenuCallback pickCallback)
    : frame(new RectangleShape(frameSize))
    , previewFrame(new RectangleShape(previewFrameSize))
    , highlighted(nullptr)
    , description(new TextBlock(menuText()))
    , menu(new Menu(this, levelsOnHighlight, &style->menu))
    , pickCallback(pickCallback)
    , mode(MODE_TRAINING)
    , opened(false)
    , owner(owner)
    , lineHeight(0.0f)
{
    frame->setOutlineThickness(frameOutline);
    previewFrame->setOutlineThickness(frameOutline);
    description->setWidth(descriptionWidth);
    layout(menuPosition);
    applyStyle();
}

PanelLevels::~PanelLevels()
{
    deleteTextPairs(lines);
    delete frame;
    delete previewFrame;
    delete description;
    delete menu;
}

void PanelLevels::layout(const sf::Vector2f& at)
{
    menu->setPosition(at);
    menu->setOuterWidth(menuOuterWidth);
    menu->setHeight(menuHeight);
    frame->setPosition(at + frameOffset);
    previewFrame->setPosition(frame->getPosition() + previewFrameOffset);
    description->setPosition(previewFrame->getPosition() + descriptionOffset);
    statsPosition = previewFrame->getPosition() + statsOffset;
}

// Clearing first keeps a reopened panel from stacking a second set of rows; the Back row comes
// after the maps and has no payload.
void PanelLevels::open(int gameMode)
{
    mode = gameMode;
    opened = true;
    const char* title = enumToName(mode, levelMenuTitles);
    menu->clear();
    menu->createRoot(title);
    addLevels(title, progress->levelList(mode));
    menu->addItem(title, new MenuItemAction(menu, backToken, levelsOnBack, nullptr));
    // Highlights the first row, which shows its map.
    menu->finalize(nullptr);
}

// A mode missing from GameMode falls back to the training name. Each item becomes a row whose
// token is Game.Map.<name>.Name, cut to rowNameSize by snprintf, and whose payload is {"Map":
// name, "Mode": modeName}; a non-string item gives an empty name. The decref comes after json_pack
// has copied every name.
void PanelLevels::addLevels(const char* folder, json_t* names)
{
    const char* modeName = enumToName(mode, GameMode);
    if (modeName == nullptr) {
        modeName = enumToName(MODE_TRAINING, GameMode);
    }
    size_t index;
    json_t* item;
    json_array_foreach(names, index, item)
    {
        const char* mapName = json_string_value(item);
        char token[rowNameSize];
        std::snprintf(token, sizeof(token), "Game.Map.%s.Name", mapName != nullptr ? mapName : "");
        json_t* payload = json_pack("{s:s, s:s}", "Map", mapName != nullptr ? mapName : "", "Mode", modeName);
        menu->addItem(folder, new MenuItemAction(menu, token, levelsOnPick, payload));
    }
    json_decref(names);
}

void PanelLevels::update()
{
    menu->update();
    menu->lateUpdate();
}

void PanelLevels::handleEvent(const sf::Event& event)
{
    menu->handleEvent(event);
}

// Only the menu is retranslated; the description and stat lines keep their text until showLevel
// runs again.
void PanelLevels::updateTexts()
{
    menu->retranslate();
}

void PanelLevels::applyStyle()
{
    lineHeight = menuLineHeight();
    menu->setStyle(&style->menu);
    frame->setStyle(menuBoxStyle());
    previewFrame->setStyle(menuBoxStyle());
    description->setStyle(menuText());
}

// Old lines go first, so a null highlight leaves no stats; the preview sprite lives on the map
// record, so it is moved into this frame each time.
void PanelLevels::showLevel()
{
    deleteTextPairs(lines);
    if (highlighted == nullptr) {
        return;
    }
    if (highlighted->preview != nullptr) {
        highlighted->preview->sprite->setPosition(previewPosition());
    }
    description->setString(language->getTokenf("Game.Map.%s.Description", highlighted->name));
    buildStats();
}

// Needs highlighted set. Replay lists collected items; training lists best time, record and rank,
// each only when nonzero; other modes get no lines.
void PanelLevels::buildStats()
{
    const char* name = highlighted->name;
    if (mode == MODE_REPLAY) {
        addLine("UI.Stats.Collected", progress->itemsTextOf(name));
    } else if (mode == MODE_TRAINING) {
        const float best = records->bestTime(name);
        const float world = records->worldBestTime(name);
        const int rank = records->timeRank(name);
        if (best != 0.0f) {
            addLine("UI.Stats.Best", formatTime(best));
        }
        if (world != 0.0f) {
            addLine("UI.Stats.Record", formatTime(world));
        }
        if (rank != 0) {
            addLine("UI.Stats.Rank", sf::String(std::to_string(rank)));
        }
    }
}

void PanelLevels::addLine(const char* token, const sf::String& value)
{
    lines.push_back(new TextPair(language->getToken(token), value));
}

sf::Vector2f PanelLevels::previewPosition() const
{
    return previewFrame->getPosition() + pictureOffset;
}

// Stat line i sits at statsPosition.y + i * lineHeight, e.g. with lineHeight 25 at 220, 245 and
// 270; the lines borrow the description's text object and its font.
void PanelLevels::draw()
{
    menu->draw();
    screen->draw(*frame, Screen::interfaceLayer, SHADING_PLAIN);
    if (highlighted == nullptr) {
        return;
    }
    screen->draw(*previewFrame, Screen::interfaceLayer, SHADING_PLAIN);
    if (highlighted->preview != nullptr) {
        screen->draw(*highlighted->preview->sprite, Screen::interfaceLayer, SHADING_PLAIN);
    }
    description->draw();
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = statsPosition.y + static_cast<float>(i) * lineHeight;
        drawTextPair(*description->text, *lines[i], statsPosition.x, y, statsWidth);
    }
}

// Without a callback the pick is dropped.
void PanelLevels::notifyPick(json_t* payload)
{
    if (pickCallback != nullptr) {
        pickCallback(owner, payload);
    }
}

} // namespace zev
