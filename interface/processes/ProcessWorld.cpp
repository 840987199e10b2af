#include "interface/processes/ProcessWorld.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataMap.h"
#include "core/input/Controls.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "interface/menu/GameCallbacks.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItemAction.h"
#include "interface/menu/OptionsMenu.h"
#include "interface/panels/PanelCabinet.h"
#include "interface/panels/PanelLevels.h"
#include "interface/panels/PanelMessage.h"
#include "interface/panels/PanelStats.h"
#include "interface/states/StateGame.h"
#include "world/characters/Character.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/MapTitle.h"

namespace zev {

const EnumEntry leaveLevelTokens[] = {
    {MODE_DREAM,    "UI.Menu.Level.WakeUp"},
    {MODE_REPLAY,   "UI.Menu.Level.Future"},
    {MODE_TRAINING, nullptr               },
};

namespace {

void startsAsItIs()
{
}

const char* const pauseRoot = "UI.Menu.Main.InGame";
const char* const resumeToken = "UI.Menu.Misc.Resume";
const char* const exitToken = "UI.Menu.Misc.ExitGame";

const float messageWidth = 500.0f;
const sf::Vector2f messagePosition(150.0f, 100.0f);
const sf::Vector2f pauseMenuPosition(150.0f, 310.0f);
const float pauseMenuWidth = 500.0f;
const float pauseMenuHeight = 280.0f;

bool pressed(int action)
{
    return controls->controls[action]->pressed;
}

} // namespace

ProcessWorld::StartHook ProcessWorld::onStart = startsAsItIs;

ProcessWorld::ProcessWorld(StateGame* owner, DataMap* record)
    : Process(owner)
    , message(nullptr)
    , stats(nullptr)
    , levels(nullptr)
    , cabinet(nullptr)
    , pauseMenu(nullptr)
    , mode(WORLD_FADE_IN)
    , stillWorld(Screen::firstWorldLayer, Screen::lastWorldLayer)
{
    onStart();
    map = new Map(this, record);
    start = map->checkpointPosition(progress->checkpoint());
    player = new Character(this, record->player, start);
    message = new PanelMessage(messageWidth);
    stats = new PanelStats();
    cabinet = new PanelCabinet();
    levels = new PanelLevels(this, worldOnLevelPicked);
    pauseMenu = new Menu(this, nullptr, &style->menu);
    map->camera->setTarget(&player->physics.position);
    // From here on the map owns the player.
    map->characters.push_back(player);
    message->setPosition(messagePosition);
    pauseMenu->setPosition(pauseMenuPosition);
    pauseMenu->setOuterWidth(pauseMenuWidth);
    pauseMenu->setHeight(pauseMenuHeight);
    fader.set(fadeTime);
    buildPauseMenu();
}

ProcessWorld::~ProcessWorld()
{
    delete map;
    map = nullptr;
    player = nullptr;
    delete pauseMenu;
    delete message;
    delete stats;
    delete cabinet;
    delete levels;
}

// Resume, the options, the leave row of the story modes, and the way out;
// Menu at the root resumes.
void ProcessWorld::buildPauseMenu()
{
    pauseMenu->createRoot(pauseRoot);
    pauseMenu->addItem(pauseRoot, new MenuItemAction(pauseMenu, resumeToken, menuResume, nullptr));
    buildOptionsMenu(pauseMenu, pauseRoot);
    if (progress->isStoryMode()) {
        const char* leave = enumToName(progress->mode, leaveLevelTokens);
        pauseMenu->addItem(pauseRoot, new MenuItemAction(pauseMenu, leave, menuLeaveLevel, nullptr));
    }
    pauseMenu->addItem(pauseRoot, new MenuItemAction(pauseMenu, exitToken, menuSetState, json_string("menu")));
    pauseMenu->finalize(resumeToken);
}

void ProcessWorld::frame()
{
    updateMode();
    draw();
    overlayMode();
}

// Outside play the level stands still, so the first drawing of it is kept
// and drawn back; the title above it still runs.
void ProcessWorld::draw()
{
    if (stillWorld.isTaken()) {
        stillWorld.drawBack();
        map->title->draw();
    } else {
        map->draw();
        if (mode != WORLD_PLAYING) {
            stillWorld.take();
        }
    }
    progress->drawTimer();
}

// Outside play the level is frozen before any of it runs; menus, panels and
// fades run on the real step.
void ProcessWorld::updateMode()
{
    if (mode != WORLD_PLAYING) {
        frameTimer->pauseFrame();
    }
    switch (mode) {
    case WORLD_FADE_IN:
        fader.update(true);
        screen->setBrightness(fader.getProgress(false));
        break;
    case WORLD_FADE_OUT:
        fader.update(true);
        screen->setBrightness(fader.getProgress(true));
        break;
    case WORLD_PAUSE:
        pauseMenu->update();
        pauseMenu->lateUpdate();
        break;
    case WORLD_LEVEL_SELECT:
        levels->update();
        break;
    case WORLD_ARCADE:
        cabinet->update();
        break;
    case WORLD_PLAYING:
        stillWorld.forget();
        progress->tick();
        map->update();
        map->touchObjects(player);
        break;
    default:
        break;
    }
}

void ProcessWorld::overlayMode()
{
    // A mode entered during this frame's play shows its panel on a frozen level too.
    if (mode != WORLD_PLAYING) {
        frameTimer->pauseFrame();
    }
    switch (mode) {
    case WORLD_FADE_IN:
        if (!fader.isRunning()) {
            setMode(WORLD_PLAYING);
        }
        break;
    case WORLD_FADE_OUT:
        if (!fader.isRunning()) {
            alive = false;
        }
        break;
    case WORLD_MESSAGE:
        message->draw();
        if (pressed(ACTION_JUMP) || pressed(ACTION_MENU)) {
            setMode(WORLD_PLAYING);
        }
        break;
    case WORLD_PAUSE:
        stats->draw();
        pauseMenu->draw();
        break;
    case WORLD_LEVEL_SELECT:
        levels->draw();
        if (!levels->isOpen()) {
            application->setMouseCursorVisible(false);
            setMode(WORLD_PLAYING);
        }
        break;
    case WORLD_ARCADE:
        cabinet->draw();
        if (!cabinet->isOpen()) {
            setMode(WORLD_PLAYING);
        }
        break;
    default:
        break;
    }
}

void ProcessWorld::handleEvent(const sf::Event& event)
{
    if (mode == WORLD_PAUSE) {
        pauseMenu->handleEvent(event);
    } else if (mode == WORLD_LEVEL_SELECT) {
        levels->handleEvent(event);
    }
}

void ProcessWorld::onLanguageChanged()
{
    stillWorld.forget();
    pauseMenu->retranslate();
    stats->updateTexts();
    levels->updateTexts();
}

void ProcessWorld::onThemeChanged()
{
    stillWorld.forget();
    message->applyStyle();
    stats->applyStyle();
    levels->applyStyle();
    pauseMenu->setStyle(&style->menu);
}

void ProcessWorld::onFlagChanged()
{
    stillWorld.forget();
    map->refreshObjectChecks();
}

// The title would show through the pause menu and the panels, or be cut
// by them: it waits, as its fade does on the frozen level.
void ProcessWorld::setMode(int value)
{
    mode = value;
    const bool covered =
        value == WORLD_MESSAGE || value == WORLD_PAUSE || value == WORLD_LEVEL_SELECT || value == WORLD_ARCADE;
    map->title->setCovered(covered);
}

void ProcessWorld::startFadeOut()
{
    application->setMouseCursorVisible(false);
    setMode(WORLD_FADE_OUT);
    fader.restart();
}

void ProcessWorld::teleport(const sf::FloatRect& target)
{
    if (mode != WORLD_PLAYING) {
        return;
    }
    player->teleport(target);
    map->camera->update();
}

// A second goal or a beaten boss in the same frame finds the fade begun.
// The map is completed at once and the save moves on; where cut-scenes
// apply, the game state plays this map's outro before the next process.
void ProcessWorld::completeMap()
{
    if (mode != WORLD_PLAYING) {
        return;
    }
    startFadeOut();
    const bool outro = cutscenesEnabled(progress->mode);
    progress->finishLevel();
    movedOn = true;
    if (outro) {
        owner->closeMap(map->data);
    }
}

void ProcessWorld::openPauseMenu()
{
    if (mode != WORLD_PLAYING) {
        return;
    }
    setMode(WORLD_PAUSE);
    application->setMouseCursorVisible(true);
    stats->refresh();
}

void ProcessWorld::openArcade()
{
    if (mode != WORLD_PLAYING) {
        return;
    }
    setMode(WORLD_ARCADE);
    cabinet->open(false);
}

void ProcessWorld::openLevelSelect(int gameMode)
{
    if (mode != WORLD_PLAYING) {
        return;
    }
    setMode(WORLD_LEVEL_SELECT);
    application->setMouseCursorVisible(true);
    levels->open(gameMode);
}

void ProcessWorld::showMessage(const char* token)
{
    if (mode != WORLD_PLAYING || token == nullptr || token[0] == '\0') {
        return;
    }
    setMode(WORLD_MESSAGE);
    message->setText(language->getToken(token));
}

void ProcessWorld::fadeIn()
{
    if (mode != WORLD_PLAYING) {
        return;
    }
    setMode(WORLD_FADE_IN);
    fader.restart();
}

bool ProcessWorld::saveMovedOn() const
{
    return movedOn;
}

// Leaving the pause menu: the next pause opens at the root again.
void ProcessWorld::resume()
{
    if (mode != WORLD_PAUSE) {
        return;
    }
    application->setMouseCursorVisible(false);
    setMode(WORLD_PLAYING);
    pauseMenu->reset();
}

void ProcessWorld::leaveMap()
{
    if (mode != WORLD_PAUSE) {
        return;
    }
    startFadeOut();
    progress->returnToOrigin();
    movedOn = true;
}

// A training pick plays on a private save, as from the main menu, so the
// campaign stays as last saved.
void ProcessWorld::travelTo(const char* mapName, const char* modeName)
{
    if (mode != WORLD_LEVEL_SELECT) {
        return;
    }
    startFadeOut();
    const int gameMode = enumFromName(modeName, GameMode);
    if (gameMode == MODE_TRAINING) {
        progress->startTraining(mapName);
    } else {
        progress->goToMap(mapName, gameMode, true);
    }
    movedOn = true;
}

} // namespace zev
