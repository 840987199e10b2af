/*
 * Builds the main menu tree once from the save and the records. Each frame then updates, draws and
 * passes events to whichever page the page field names. Callbacks open a panel and set its page.
 * Once that panel reports it is closed, the state goes back to the main page. The menu and the
 * four panels are owned here; the logo is borrowed from its sprite record.
 */
#include "interface/states/StateMenu.h"

#include "core/app/Application.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/media/Picture.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/util/JsonTree.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/menu/MainMenuCallbacks.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemAction.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/menu/OptionsMenu.h"
#include "interface/panels/PanelAchievements.h"
#include "interface/panels/PanelCabinet.h"
#include "interface/panels/PanelLeaderboards.h"
#include "interface/panels/PanelLevels.h"
#include "interface/states/StateHelpers.h"

namespace zev {

namespace {

// These tokens serve both as folder captions and as the keys addItem files rows under.
const char* const rootFolder = "UI.Menu.Main.Name";
const char* const playFolder = "UI.Menu.Play.Name";
const char* const startFolder = "UI.Menu.Play.Start";
const char* const recordsFolder = "UI.Menu.Main.Records";

const sf::Vector2f menuPosition(150.0f, 290.0f);
const float menuOuterWidth = 500.0f;
const float menuHeight = 300.0f;
// The logo's top edge; the picture is centred on its position.
const float logoX = 400.0f;
const float logoTop = 100.0f;

// One start row: its caption token and the difficulty string its payload carries.
struct StartRow {
    const char* token;
    const char* difficulty;
};

const StartRow startRows[] = {
    {"UI.Menu.Play.Easy",   "easy"  },
    {"UI.Menu.Play.Normal", "normal"},
    {"UI.Menu.Play.Hard",   "hard"  },
};

} // namespace

// The menu has no parent and starts on the main page.
StateMenu::StateMenu()
    : menu(new Menu(this, nullptr, &style->menu))
    , logo(nullptr)
    , levels(new PanelLevels(this, menuOnTrainingPicked))
    , achievements(new PanelAchievements())
    , leaderboards(new PanelLeaderboards())
    , cabinet(new PanelCabinet())
    , page(PAGE_MAIN)
{
    // A missing name or sprite leaves the logo null; placeLogo and draw both skip it.
    const json_t* logoName = json_object_get_branch(dataStore->data, "Meta.GFX.UI.Logo");
    const DataSprite* sprite = database->getSprite(json_string_value(logoName));
    logo = sprite != nullptr ? sprite->picture : nullptr;
    menu->setPosition(menuPosition);
    menu->setOuterWidth(menuOuterWidth);
    menu->setHeight(menuHeight);
    placeLogo();
    buildMenu();
    // This state shows the mouse cursor; the start, credits and finish states hide it.
    application->setMouseCursorVisible(true);
    application->blockInput();
    playMetaTrack("Meta.Track.Menu");
}

StateMenu::~StateMenu()
{
    // The logo is not deleted, since it belongs to the sprite record.
    delete menu;
    delete levels;
    delete cabinet;
    delete achievements;
    delete leaderboards;
}

// By the texture's height halved in whole pixels: an even height puts the
// top edge exactly on its line.
void StateMenu::placeLogo()
{
    if (logo == nullptr || logo->texture == nullptr) {
        return;
    }
    // The integer halving rounds down: a texture 121 high gives 60, so the top edge lands at 99.5.
    const unsigned halfHeight = logo->texture->getSize().y / 2;
    logo->sprite->setPosition(logoX, logoTop + static_cast<float>(halfHeight));
}

// What the menu offers follows what is saved (S) and whether a campaign was
// ever finished, which unlocks "Easy" (E).
void StateMenu::buildMenu()
{
    // Whether a save exists decides the Continue row.
    const bool saved = !progress->isDefaultCache();
    const bool finished = records->isUnlocked(ACHIEVEMENT_EASY);
    // The root must exist before any row is filed under it.
    menu->createRoot(rootFolder);
    addPlayRows(saved, finished);
    addStartRows();
    buildOptionsMenu(menu, rootFolder);
    addRecordsRows();
    // The payload names the state the callback switches to.
    menu->addItem(rootFolder, new MenuItemAction(menu, "UI.Menu.Main.Credits", menuSetState, json_string("credits")));
    menu->addItem(rootFolder, new MenuItemAction(menu, "UI.Menu.Misc.Exit", menuSetState, json_string("end")));
    // No back row named: Exit, the root's last row, is what Menu does there.
    menu->finalize(nullptr);
}

// Neither saved nor finished: the start folder stands in the root itself.
void StateMenu::addPlayRows(bool saved, bool finished)
{
    // With no save and no finished campaign, the start folder goes straight into the root, and the
    // play folder and its rows are never made.
    if (!saved && !finished) {
        menu->addItem(rootFolder, new MenuItemFolder(menu, startFolder));
        return;
    }
    menu->addItem(rootFolder, new MenuItemFolder(menu, playFolder));
    // Continue starts the game with New false, resuming the save.
    if (saved) {
        menu->addItem(playFolder,
                      new MenuItemAction(menu, "UI.Menu.Play.Continue", menuStartGame, json_pack("{s:b}", "New", 0)));
    }
    // Starting anew is offered whenever the play folder exists.
    menu->addItem(playFolder, new MenuItemFolder(menu, startFolder));
    if (finished) {
        // Training and arcade are offered only once the easy achievement is unlocked.
        menu->addItem(playFolder, new MenuItemAction(menu, "UI.Menu.Play.Training", menuOpenTraining, nullptr));
        menu->addItem(playFolder, new MenuItemAction(menu, "UI.Menu.Play.Arcade", menuOpenArcade, nullptr));
    }
}

void StateMenu::addStartRows()
{
    for (const StartRow& row : startRows) {
        // Every start row begins a new game at its own difficulty.
        json_t* payload = json_pack("{s:b, s:s}", "New", 1, "Difficulty", row.difficulty);
        menu->addItem(startFolder, new MenuItemAction(menu, row.token, menuStartGame, payload));
    }
}

void StateMenu::addRecordsRows()
{
    menu->addItem(rootFolder, new MenuItemFolder(menu, recordsFolder));
    menu->addItem(recordsFolder, new MenuItemAction(menu, "UI.Menu.Main.Achievements", menuOpenAchievements, nullptr));
    // Both rows open the same panel. The Highscores flag alone tells them apart.
    menu->addItem(recordsFolder,
                  new MenuItemAction(menu, "UI.Menu.Main.Leaderboards", menuOpenLeaderboards,
                                     json_pack("{s:b}", "Highscores", 0)));
    menu->addItem(
        recordsFolder,
        new MenuItemAction(menu, "UI.Menu.Main.Highscores", menuOpenLeaderboards, json_pack("{s:b}", "Highscores", 1)));
}

void StateMenu::showPage(int value)
{
    page = value;
}

void StateMenu::frame()
{
    updateStarField();
    // Update, then draw, then the close check: a panel that closes during its update is still
    // drawn this frame, and the main page returns in the next.
    updatePage();
    draw();
    checkPageClosed();
}

// Only the page shown takes events; the cabinet reads the controls instead.
void StateMenu::handleEvent(sf::Event event)
{
    // The cabinet page takes no events here.
    switch (page) {
    case PAGE_MAIN:
        menu->handleEvent(event);
        break;
    case PAGE_LEVELS:
        levels->handleEvent(event);
        break;
    case PAGE_ACHIEVEMENTS:
        achievements->handleEvent(event);
        break;
    case PAGE_LEADERBOARDS:
        leaderboards->handleEvent(event);
        break;
    default:
        break;
    }
}

void StateMenu::onLanguageChanged()
{
    menu->retranslate();
    levels->updateTexts();
    achievements->updateTexts();
    leaderboards->updateTexts();
}

// The cabinet keeps its own look.
void StateMenu::onThemeChanged()
{
    // The menu gets its style again from the current theme.
    menu->setStyle(&style->menu);
    levels->applyStyle();
    achievements->applyStyle();
    leaderboards->applyStyle();
}

void StateMenu::updatePage()
{
    switch (page) {
    case PAGE_MAIN:
        // Both run, in this order, every frame on the main page.
        menu->update();
        menu->lateUpdate();
        break;
    case PAGE_LEVELS:
        // The preview and statistics follow the highlighted map.
        levels->update();
        levels->showLevel();
        break;
    case PAGE_CABINET:
        cabinet->update();
        break;
    case PAGE_ACHIEVEMENTS:
        achievements->update();
        break;
    case PAGE_LEADERBOARDS:
        leaderboards->update();
        break;
    default:
        break;
    }
}

// The logo stands over every page.
void StateMenu::draw()
{
    drawStarField();
    if (logo != nullptr) {
        screen->draw(*logo->sprite, Screen::interfaceLayer, SHADING_PLAIN);
    }
    drawPage();
}

void StateMenu::drawPage()
{
    switch (page) {
    case PAGE_MAIN:
        menu->draw();
        break;
    case PAGE_LEVELS:
        levels->draw();
        break;
    case PAGE_CABINET:
        cabinet->draw();
        break;
    case PAGE_ACHIEVEMENTS:
        achievements->draw();
        break;
    case PAGE_LEADERBOARDS:
        leaderboards->draw();
        break;
    default:
        break;
    }
}

void StateMenu::checkPageClosed()
{
    // The main page is never left this way.
    if (page != PAGE_MAIN && !isPageOpen()) {
        showPage(PAGE_MAIN);
    }
}

bool StateMenu::isPageOpen() const
{
    switch (page) {
    case PAGE_LEVELS:
        return levels->isOpen();
    case PAGE_CABINET:
        return cabinet->isOpen();
    case PAGE_ACHIEVEMENTS:
        return achievements->isOpen();
    case PAGE_LEADERBOARDS:
        return leaderboards->isOpen();
    default:
        // The main page, or any other value, counts as open, so checkPageClosed never changes it.
        return true;
    }
}

} // namespace zev
