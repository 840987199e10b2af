/*
 * Lists store leaderboards on the left and shows the rows of the selected one in a column on the
 * right, with a class switch above and Back below. open fills `boards` with the arcade boards or
 * the difficulty and map time boards, keeping only those the store client returns, and refresh
 * asks the selected board to download its rows. update and handleEvent turn keys and clicks into
 * moveSelection, switchClass and close. draw reads the board's state each frame, showing its rows
 * once ready and a status line until then, in frames that applyStyle places from the font's line
 * height.
 */
#include "interface/panels/PanelLeaderboards.h"

#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/RectangleShape.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/ArcadeIds.h"
#include "core/progress/Leaderboard.h"
#include "core/progress/Steam.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/text/TextFormat.h"
#include "core/util/Geometry.h"
#include "core/util/JsonTree.h"

#include <cmath>

namespace zev {

namespace {

const float pageMargin = 10.0f;
const float listWidth = 300.0f;
// The column right of the list: the class, the rows and Back.
const float pageColumnWidth = 500.0f - 3.0f * pageMargin;
const float frameOutline = 2.0f;
// Added to the font's line spacing.
const float lineGap = 5.0f;
// Lines of the column, from its top: the rows start three lines down, the
// status stands in the middle of them and Back at the bottom.
const int rowsLine = 3;
const int rowsLines = Leaderboard::maxEntries;
const int statusLine = 7;
const int backLine = 14;

const sf::Color playerColour(84, 252, 84, 255);

struct DifficultyBoard {
    const char* board;
    const char* token;
};

// The board names passed to the store client, with the menu token for each title; they head the
// time list in this order.
const DifficultyBoard difficultyBoards[] = {
    {"Easy",   "UI.Menu.Play.Easy"  },
    {"Normal", "UI.Menu.Play.Normal"},
    {"Hard",   "UI.Menu.Play.Hard"  },
};

} // namespace

// The frames exist before the body runs applyStyle, which sizes and places them; margin and
// columnWidth are already set when it reads them.
PanelLeaderboards::PanelLeaderboards()
    : leaderboardClass(LEADERBOARD_NEAREST)
    , listFrame(new RectangleShape())
    , classFrame(new RectangleShape())
    , entriesFrame(new RectangleShape())
    , backFrame(new RectangleShape())
    , text(new sf::Text())
    , position(0.0f, 0.0f)
    , highscores(false)
    , opened(false)
    , selected(0)
    , margin(pageMargin)
    , lineHeight(0.0f)
    , columnWidth(pageColumnWidth)
{
    for (RectangleShape* frame : {listFrame, classFrame, entriesFrame, backFrame}) {
        frame->setOutlineThickness(frameOutline);
    }
    applyStyle();
    updateTexts();
}

PanelLeaderboards::~PanelLeaderboards()
{
    delete listFrame;
    delete classFrame;
    delete entriesFrame;
    delete backFrame;
    delete text;
}

void PanelLeaderboards::open(bool showHighscores)
{
    // Cleared so reopening does not list boards twice; class and selection go back to Nearest and
    // the first board.
    boards.clear();
    selected = 0;
    opened = true;
    highscores = showHighscores;
    leaderboardClass = LEADERBOARD_NEAREST;
    if (highscores) {
        addArcadeBoards();
    } else {
        addTimeBoards();
    }
    refresh();
}

void PanelLeaderboards::addArcadeBoards()
{
    for (int id = firstArcadeGame; id <= lastArcadeGame; ++id) {
        // One candidate per arcade id, first to last; addBoard drops those the store client lacks.
        addBoard(enumToName(id, arcadeIdNames), toSfString(enumToName(id, arcadeTitles)));
    }
}

// The difficulties, then the timed maps in campaign order; a listed map
// without a record has no board.
void PanelLeaderboards::addTimeBoards()
{
    for (const DifficultyBoard& difficulty : difficultyBoards) {
        addBoard(difficulty.board, language->getToken(difficulty.token));
    }
    size_t index;
    const json_t* item;
    json_array_foreach(json_object_get_branch(dataStore->data, "Data.Game.Campaign.MapList"), index, item)
    {
        const char* name = json_string_value(item);
        const DataMap* map = database->getMap(name);
        // A name without a map in the database, or a map without a records board, is skipped, so
        // list positions can differ from those in the campaign list.
        if (map != nullptr && map->recordsLeaderboard) {
            addBoard(name, language->getTokenf("Game.Map.%s.Name", name));
        }
    }
}

// Only a board the store client knows is listed.
void PanelLeaderboards::addBoard(const char* name, const sf::String& title)
{
    Leaderboard* board = steam->getLeaderboard(name);
    if (board != nullptr) {
        boards.push_back({board, title});
    }
}

// Every change of board or class asks for its rows again.
void PanelLeaderboards::refresh()
{
    // The class's name token between arrows; the arrows mark the halves of the class frame that
    // handleEvent reads as -1 and +1.
    classLine =
        "<  " + language->getTokenf("UI.Leaderboard.Class.%s", enumToName(leaderboardClass, LeaderboardClass)) + "  >";
    Leaderboard* board = selectedBoard();
    if (board != nullptr) {
        // With no board nothing is downloaded and draw shows the failed status.
        board->download(leaderboardClass);
    }
}

void PanelLeaderboards::update()
{
    const Control* const* control = controls->controls;
    if (control[ACTION_UP]->pressed) {
        moveSelection(-1);
    }
    if (control[ACTION_DOWN]->pressed) {
        moveSelection(1);
    }
    if (control[ACTION_LEFT]->pressed) {
        switchClass(-1);
    }
    if (control[ACTION_RIGHT]->pressed) {
        switchClass(1);
    }
    if (control[ACTION_MENU]->pressed) {
        close();
    }
}

void PanelLeaderboards::moveSelection(int step)
{
    const int count = static_cast<int>(boards.size());
    if (count > 0) {
        // With no boards nothing moves; otherwise wrapValue keeps the new index within 0 to count
        // - 1.
        selectBoard(wrapValue(selected + step, 0, count - 1));
    }
}

void PanelLeaderboards::selectBoard(int index)
{
    // Choosing the current board again neither plays a sound nor downloads again; an index outside
    // the list, as from a click below the last title or in the top margin, is ignored.
    if (index < 0 || index >= static_cast<int>(boards.size()) || index == selected) {
        return;
    }
    selected = index;
    soundPlayer->play(style->menu.blip);
    refresh();
}

// Left steps Nearest, Best, Friends; Right the other way round.
void PanelLeaderboards::switchClass(int step)
{
    leaderboardClass = wrapValue(leaderboardClass + step, LEADERBOARD_NEAREST, LEADERBOARD_BEST);
    soundPlayer->play(style->menu.blip);
    refresh();
}

void PanelLeaderboards::close()
{
    opened = false;
    soundPlayer->play(style->menu.back);
}

void PanelLeaderboards::handleEvent(const sf::Event& event)
{
    if (event.type != sf::Event::MouseButtonReleased || event.mouseButton.button != sf::Mouse::Left) {
        return;
    }
    const sf::Vector2f point = screen->mapWindowToLayer(
        Screen::interfaceLayer,
        sf::Vector2f(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)));
    // Back is tested first, then the list, then the class frame.
    if (backFrame->getRect().contains(point)) {
        close();
    } else if (listFrame->getRect().contains(point)) {
        // Counts lines from the list's top margin, as draw places the titles: with position.y 195,
        // margin 10 and lineHeight 25, a click at y 260 gives floor(55 / 25) = 2, the third board.
        selectBoard(static_cast<int>(std::floor((point.y - position.y - margin) / lineHeight)));
    } else if (classFrame->getRect().contains(point)) {
        const sf::FloatRect frame = classFrame->getRect();
        switchClass(point.x < frame.left + frame.width / 2.0f ? -1 : 1);
    }
}

void PanelLeaderboards::draw()
{
    for (RectangleShape* frame : {listFrame, classFrame, entriesFrame, backFrame}) {
        screen->draw(*frame, Screen::interfaceLayer, SHADING_PLAIN);
    }
    const float x0 = position.x;
    const float y0 = position.y + margin;
    for (size_t i = 0; i < boards.size(); ++i) {
        // Titles start one line height past the margin; the selector is drawn in that gap on the
        // selected line.
        drawText(boards[i].title, ALIGN_LEFT, x0 + margin + lineHeight, y0 + static_cast<float>(i) * lineHeight, 0.0f);
    }
    drawText(classLine, ALIGN_CENTRE, columnLeft(), y0, columnWidth);
    drawText(backText, ALIGN_CENTRE, columnLeft(), y0 + backLine * lineHeight, columnWidth);
    drawText(style->menu.selector, ALIGN_LEFT, x0 + margin, y0 + static_cast<float>(selected) * lineHeight, 0.0f);
    const Leaderboard* board = selectedBoard();
    // Until the download is ready, or with no board, the state's status token stands in place of
    // the rows.
    if (board != nullptr && board->state == LEADERBOARD_READY) {
        drawRows(board->entries, x0 + listWidth + 2.0f * margin, y0);
    } else {
        drawStatus(board != nullptr ? board->state : LEADERBOARD_FAILED, columnLeft(), y0);
    }
    // The next drawing starts from white, the rows' colour.
    text->setFillColor(sf::Color::White);
}

void PanelLeaderboards::drawRows(const std::vector<LeaderboardEntry>& entries, float x, float y)
{
    // At most rowsLines rows are drawn, starting rowsLine lines below the column's top.
    for (size_t j = 0; j < entries.size() && j < static_cast<size_t>(rowsLines); ++j) {
        const LeaderboardEntry& entry = entries[j];
        text->setFillColor(entry.isCurrentUser ? playerColour : sf::Color::White);
        const float rowY = y + static_cast<float>(rowsLine + static_cast<int>(j)) * lineHeight;
        drawText(entry.caption, ALIGN_LEFT, x, rowY, 0.0f);
        // The score is right-aligned over the column's width less two margins from x, which is one
        // margin inside the frame, so it ends one margin before the frame's right edge.
        drawText(entry.scoreText, ALIGN_RIGHT, x, rowY, columnWidth - 2.0f * margin);
    }
}

void PanelLeaderboards::drawStatus(int state, float x, float y)
{
    const sf::String status = language->getTokenf("UI.Leaderboard.Status.%s", enumToName(state, LeaderboardState));
    drawText(status, ALIGN_CENTRE, x, y + statusLine * lineHeight, columnWidth);
}

void PanelLeaderboards::drawText(const sf::String& string, int align, float x, float y, float width)
{
    if (hasFont()) {
        drawTextOnLayer(*text, string, align, Screen::interfaceLayer, x, y, width);
    }
}

Leaderboard* PanelLeaderboards::selectedBoard() const
{
    // Null when `boards` is empty; callers treat that as no board.
    return selected >= 0 && selected < static_cast<int>(boards.size()) ? boards[static_cast<size_t>(selected)].board
                                                                       : nullptr;
}

// The column's frames start right of the list and a margin.
float PanelLeaderboards::columnLeft() const
{
    return position.x + listWidth + margin;
}

void PanelLeaderboards::applyStyle()
{
    const FontStyle* textStyle = style->menu.text;
    const float m = margin;
    // The font's line spacing plus the gap; without a text style only the 5-pixel gap is left.
    const float h = static_cast<float>(textStyle != nullptr ? lineSpacing(*textStyle) : 0) + lineGap;
    lineHeight = h;
    // The list frame is anchored to the bottom: with m 10 and h 25 its top is 600 - 30 - 375 = 195
    // and its height 375 + 20 = 395, so it ends at 590, one margin above y 600.
    position = sf::Vector2f(m, 600.0f - 3.0f * m - listLines * h);
    listFrame->setPosition(position);
    listFrame->setSize(sf::Vector2f(listWidth, listLines * h + 2.0f * m));
    classFrame->setPosition(columnLeft(), position.y);
    classFrame->setSize(sf::Vector2f(columnWidth, h + 2.0f * m));
    entriesFrame->setPosition(columnLeft(), position.y + rowsLine * h);
    entriesFrame->setSize(sf::Vector2f(columnWidth, rowsLines * h + 2.0f * m));
    backFrame->setPosition(columnLeft(), position.y + backLine * h);
    backFrame->setSize(sf::Vector2f(columnWidth, h + 2.0f * m));
    // One page style serves all four frames, and a default BoxStyle stands in when the theme has
    // none.
    const BoxStyle box = style->page != nullptr ? *style->page : BoxStyle();
    for (RectangleShape* frame : {listFrame, classFrame, entriesFrame, backFrame}) {
        frame->setStyle(box);
    }
    if (textStyle != nullptr && textStyle->font != nullptr) {
        text->setFont(*textStyle->font);
        text->setCharacterSize(textStyle->size);
        text->setFillColor(textStyle->colour);
    }
}

void PanelLeaderboards::updateTexts()
{
    backText = language->getToken("UI.Menu.Misc.Back");
}

bool PanelLeaderboards::hasFont() const
{
    return text->getFont() != nullptr;
}

} // namespace zev
