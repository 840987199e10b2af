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
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemAction.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/menu/OptionsMenu.h"
#include "interface/states/StateHelpers.h"

namespace zev {

namespace {

const char* const rootToken = "UI.Menu.Main.Name";
const char* const playToken = "UI.Menu.Play.Name";
const char* const startToken = "UI.Menu.Play.Start";

const sf::Vector2f menuPosition(150.0f, 290.0f);
const float menuWidth = 500.0f;
const float menuHeight = 300.0f;
const float logoX = 400.0f;
const float logoTop = 100.0f;

Picture* findLogo()
{
    const DataSprite* sprite =
        database->getSprite(json_string_value(json_object_get_branch(dataStore->data, "Meta.GFX.UI.Logo")));
    return sprite != nullptr ? sprite->picture : nullptr;
}

void addStartRow(Menu* menu, const char* token, const char* difficulty)
{
    json_t* payload = json_pack("{s:b, s:s}", "New", 1, "Difficulty", difficulty);
    menu->addItem(startToken, new MenuItemAction(menu, token, menuStartGame, payload));
}

} // namespace

StateMenu::StateMenu()
    : menu(new Menu(this, nullptr, &style->menu))
    , logo(findLogo())
{
    menu->setPosition(menuPosition);
    menu->setOuterWidth(menuWidth);
    menu->setHeight(menuHeight);
    if (logo != nullptr) {
        // The picture's origin is its centre: its top stands at logoTop.
        const float half = static_cast<float>(logo->texture->getSize().y / 2);
        logo->sprite->setPosition(logoX, logoTop + half);
    }
    buildMenu();
    application->setMouseCursorVisible(true);
    application->blockInput();
    playMetaTrack("Meta.Track.Menu");
}

StateMenu::~StateMenu()
{
    delete menu;
}

// With a saved game or a finished campaign the new game waits one folder down.
void StateMenu::buildMenu()
{
    const bool saved = !progress->isDefaultCache();
    const bool finished = records->isUnlocked(ACHIEVEMENT_EASY);
    menu->createRoot(rootToken);
    if (saved || finished) {
        menu->addItem(rootToken, new MenuItemFolder(menu, playToken));
        if (saved) {
            json_t* payload = json_pack("{s:b}", "New", 0);
            menu->addItem(playToken, new MenuItemAction(menu, "UI.Menu.Play.Continue", menuStartGame, payload));
        }
        menu->addItem(playToken, new MenuItemFolder(menu, startToken));
    } else {
        menu->addItem(rootToken, new MenuItemFolder(menu, startToken));
    }
    addStartRow(menu, "UI.Menu.Play.Easy", "easy");
    addStartRow(menu, "UI.Menu.Play.Normal", "normal");
    addStartRow(menu, "UI.Menu.Play.Hard", "hard");
    buildOptionsMenu(menu, rootToken);
    menu->addItem(rootToken, new MenuItemAction(menu, "UI.Menu.Main.Credits", menuSetState, json_string("credits")));
    menu->addItem(rootToken, new MenuItemAction(menu, "UI.Menu.Misc.Exit", menuSetState, json_string("end")));
    // Menu at the root is the last row: Exit.
    menu->finalize(nullptr);
}

void StateMenu::frame()
{
    updateStarField();
    menu->update();
    menu->lateUpdate();
    draw();
}

void StateMenu::draw()
{
    drawStarField();
    if (logo != nullptr) {
        screen->draw(*logo->sprite, Screen::interfaceLayer, SHADING_PLAIN);
    }
    menu->draw();
}

void StateMenu::handleEvent(sf::Event event)
{
    menu->handleEvent(event);
}

void StateMenu::onLanguageChanged()
{
    menu->retranslate();
}

void StateMenu::onThemeChanged()
{
    menu->setStyle(&style->menu);
}

} // namespace zev
