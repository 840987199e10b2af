#include "interface/states/StateGame.h"

#include "core/app/Application.h"
#include "core/app/Log.h"
#include "core/app/Process.h"
#include "core/content/DataMap.h"
#include "core/progress/Progress.h"
#include "interface/processes/ProcessCutscene.h"
#include "interface/processes/ProcessWorld.h"
#include "interface/states/StateHelpers.h"
#include "world/map/Map.h"

namespace zev {

StateGame::StateGame()
    : process(nullptr)
    , completed(nullptr)
    , cutsceneRan(false)
{
    startProcess();
    application->setMouseCursorVisible(false);
    application->blockInput();
}

// The save game is gone already when the application shuts down, so its
// pointer to the process is left alone: it is reset before it is used again.
StateGame::~StateGame()
{
    delete process;
}

void StateGame::startProcess()
{
    endProcess();
    DataMap* map = progress->map;
    if (map == nullptr) {
        logger->write(LOG_ERR, "There is no map to play");
        application->setState(STATE_MENU);
        return;
    }
    if (progress->stage == STAGE_INTRO) {
        setProcess(new ProcessCutscene(this, map->intro, false));
    } else {
        setProcess(startWorld(map));
    }
}

// The old process goes before the next is built: a world holds its map.
void StateGame::endProcess()
{
    delete process;
    setProcess(nullptr);
}

void StateGame::setProcess(Process* next)
{
    process = next;
    progress->process = next;
}

void StateGame::closeMap(DataMap* map)
{
    completed = map;
}

void StateGame::startClosingScene()
{
    DataMap* map = completed;
    completed = nullptr;
    endProcess();
    setProcess(new ProcessCutscene(this, map->outro, true));
}

bool StateGame::cutsceneShown() const
{
    return cutsceneRan;
}

// The world cannot run without its player, and a map without cells or
// areas, or with the place the player starts at (the saved checkpoint, else
// the spawn tile) off the map, holds the player nowhere it could play or be
// seen: back to the menu rather than a level that can only be closed.
Process* StateGame::startWorld(DataMap* map)
{
    if (map->player == nullptr) {
        logger->write(LOG_ERR, "Map \"%s\" has no player", map->name);
        application->setState(STATE_MENU);
        return nullptr;
    }
    ProcessWorld* world = new ProcessWorld(this, map);
    if (world->map->isPlayable(world->start)) {
        return world;
    }
    delete world;
    logger->write(LOG_ERR, "Map \"%s\" cannot be played", map->name);
    application->setState(STATE_MENU);
    return nullptr;
}

void StateGame::onProcessFinished()
{
    if (completed != nullptr) {
        startClosingScene();
    } else if (!progress->finished) {
        startProcess();
    } else if (progress->mode == MODE_TRAINING) {
        application->setState(STATE_MENU);
    } else {
        application->setState(STATE_FINISH);
    }
}

void StateGame::frame()
{
    updateStarField();
    drawStarField();
    cutsceneRan = dynamic_cast<ProcessCutscene*>(process) != nullptr;
    if (process == nullptr) {
        return;
    }
    process->frame();
    if (!process->alive) {
        onProcessFinished();
    }
}

void StateGame::handleEvent(sf::Event event)
{
    if (process != nullptr) {
        process->handleEvent(event);
    }
}

void StateGame::onLanguageChanged()
{
    if (process != nullptr) {
        process->onLanguageChanged();
    }
}

void StateGame::onThemeChanged()
{
    if (process != nullptr) {
        process->onThemeChanged();
    }
}

} // namespace zev
