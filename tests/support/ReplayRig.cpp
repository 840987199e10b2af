/*
 * Drives the whole game through its real states with key events and frames. SetUp installs
 * seedWorld as ProcessWorld's start hook, so each world start reseeds the random numbers, resets
 * the star emitter and adds one to worldStarts; TearDown puts the previous hook back. The
 * navigation helpers run frames until the wanted state appears, for at most patience frames each.
 * playStep feeds a route through the stepper, and leaveWorld then waits for the world to go. Each
 * failure adds a gtest failure and returns false, so a caller can stop at the first one.
 */
#include "support/ReplayRig.h"

#include "core/content/DataMap.h"
#include "core/input/Control.h"
#include "core/input/Controls.h"
#include "core/media/ParticleSystemStars.h"
#include "core/util/Utility.h"
#include "interface/menu/Menu.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/panels/PanelLevels.h"
#include "interface/processes/ProcessCutscene.h"
#include "interface/states/StateCredits.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "interface/states/StateStart.h"
#include "support/Events.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"

#include <fstream>
#include <sstream>

namespace zev::test {

// Compared before and after a wait to tell whether a new world has started.
int ReplayRig::worldStarts = 0;

namespace {

const char* const playFolder = "UI.Menu.Play.Name";
const char* const startFolder = "UI.Menu.Play.Start";

} // namespace

void ReplayRig::seedWorld()
{
    ++worldStarts;
    seedRandom(worldSeed);
    starField->resetEmitter();
}

void ReplayRig::SetUp()
{
    GameFixture::SetUp();
    // Kept so TearDown can restore it; worldStarts is reset, so each test counts its worlds from
    // zero.
    previousHook = ProcessWorld::onStart;
    ProcessWorld::onStart = seedWorld;
    worldStarts = 0;
}

void ReplayRig::TearDown()
{
    GameFixture::TearDown();
    if (previousHook != nullptr) {
        ProcessWorld::onStart = previousHook;
    }
}

bool ReplayRig::loadSteps(const std::string& folder, std::vector<ReplayStep>& steps, const std::string& last)
{
    std::ifstream list(folder + "/steps.txt");
    if (!list) {
        ADD_FAILURE() << "no list of steps in " << folder;
        return false;
    }
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        // Skips blank lines and lines whose first field starts with '#'; any fields after the name
        // are ignored.
        if (!(fields >> name) || name[0] == '#') {
            continue;
        }
        ReplayStep step;
        step.name = name;
        // The map is the text before the first dot: "Base.2" plays Base, and a name without a dot
        // is the map itself.
        step.map = name.substr(0, name.find('.'));
        if (!step.route.load(folder + "/" + name + ".route")) {
            ADD_FAILURE() << name << ": " << step.route.error;
            return false;
        }
        steps.push_back(step);
        // The step named `last` is kept, then reading stops. Because a read name is never empty,
        // the default "" reads the whole list.
        if (name == last) {
            break;
        }
    }
    return true;
}

ProcessWorld* ReplayRig::world()
{
    StateGame* game = current<StateGame>();
    // Null both outside the game state and while the game runs something other than a world, such
    // as a cut-scene.
    return game != nullptr ? dynamic_cast<ProcessWorld*>(game->process) : nullptr;
}

std::string ReplayRig::where()
{
    const ProcessWorld* playing = world();
    if (playing == nullptr) {
        return "not in a world";
    }
    std::ostringstream text;
    text << "in " << playing->map->data->name << ", mode " << playing->mode << ", at x "
         << playing->player->physics.position.x << ", y " << playing->player->physics.position.y;
    return text.str();
}

void ReplayRig::pressJumpKey()
{
    const int key = controls->controls[ACTION_JUMP]->key;
    send(keyEvent(static_cast<sf::Keyboard::Key>(key)));
}

bool ReplayRig::toMainMenu()
{
    // Title, finish and credits pages are passed with Jump; any other state only gets frames until
    // the menu appears or patience runs out.
    for (int i = 0; i < patience && current<StateMenu>() == nullptr; ++i) {
        if (current<StateStart>() != nullptr || current<StateFinish>() != nullptr ||
            current<StateCredits>() != nullptr) {
            pressJumpKey();
        } else {
            frame();
        }
    }
    // The menu blocks its first poll; let it take the controls.
    frame();
    return current<StateMenu>() != nullptr;
}

bool ReplayRig::pick(const char* token)
{
    const StateMenu* state = current<StateMenu>();
    if (state == nullptr) {
        ADD_FAILURE() << "no main menu to pick " << token << " in";
        return false;
    }
    return pickIn(state->menu, token);
}

bool ReplayRig::hasRow(const Menu* menu, const char* token)
{
    for (const MenuItem* row : menu->current->children) {
        if (row->hasName(token)) {
            return true;
        }
    }
    return false;
}

bool ReplayRig::pickIn(const Menu* menu, const char* token)
{
    // Looks at up to rows+1 highlighted rows with one Down between looks, so a folder of 3 rows
    // gets 4 looks before failing.
    const size_t rows = menu->current->children.size();
    for (size_t i = 0; i <= rows; ++i) {
        const MenuItem* row = menu->current->children[static_cast<size_t>(menu->selected)];
        if (row->hasName(token)) {
            // One frame with Jump held, then one with nothing held, so the press is over before
            // the next pick.
            frame(holdJump);
            frame();
            return true;
        }
        frame(holdDown);
        frame();
    }
    ADD_FAILURE() << "the menu's folder has no row " << token;
    return false;
}

bool ReplayRig::startNewGame(const char* token)
{
    if (!toMainMenu()) {
        ADD_FAILURE() << "the title never gave way to the menu";
        return false;
    }
    const StateMenu* state = current<StateMenu>();
    // Once a game is saved or a campaign finished, the start rows are a folder of Play.
    if (!hasRow(state->menu, startFolder) && !pick(playFolder)) {
        return false;
    }
    // Succeeds only if the game state is current once the difficulty row has been picked.
    return pick(startFolder) && pick(token) && current<StateGame>() != nullptr;
}

bool ReplayRig::startTraining(const std::string& mapName)
{
    if (!toMainMenu() || !pick(playFolder) || !pick("UI.Menu.Play.Training")) {
        return false;
    }
    const StateMenu* state = current<StateMenu>();
    const std::string token = "Game.Map." + mapName + ".Name";
    // Picking Training must leave the menu on its levels page, whose own menu holds the map's row.
    if (state == nullptr || state->page != PAGE_LEVELS || !pickIn(state->levels->menu, token.c_str())) {
        ADD_FAILURE() << "no training on " << mapName;
        return false;
    }
    // The menu state asks for the game, which starts in the next frame.
    frame();
    return world() != nullptr;
}

bool ReplayRig::toNextWorld()
{
    for (int i = 0; i < patience; ++i) {
        StateGame* game = current<StateGame>();
        // No game state means the game has ended, which also counts as success.
        if (game == nullptr) {
            return true;
        }
        if (world() != nullptr) {
            return true;
        }
        if (dynamic_cast<ProcessCutscene*>(game->process) != nullptr) {
            // A cut-scene drops the first poll's events: the key comes a frame later.
            frame();
            pressJumpKey();
        } else {
            frame();
        }
    }
    ADD_FAILURE() << "no world and no end of the game after " << patience << " frames";
    return false;
}

bool ReplayRig::playStep(const ReplayStep& step)
{
    const ProcessWorld* playing = world();
    if (playing == nullptr || step.map != playing->map->data->name) {
        ADD_FAILURE() << step.name << ": the world is not " << step.map << " but "
                      << (playing != nullptr ? playing->map->data->name : "none");
        return false;
    }
    const int start = worldStarts;
    // The stepper runs the route's frames, with one application frame per call of the callback.
    stepper->run(step.route.frames, [](int) { application->frame(); });
    // The route passes if a new world started during it, if the world has gone, or if it is fading
    // out.
    if (worldStarts == start && world() != nullptr && world()->mode != WORLD_FADE_OUT) {
        ADD_FAILURE() << step.name << ": the route ends " << where() << ", not fading out";
        return false;
    }
    return leaveWorld();
}

bool ReplayRig::leaveWorld()
{
    const int start = worldStarts;
    for (int i = 0; i < patience; ++i) {
        // Either a new world start or the absence of a world ends the wait.
        if (worldStarts != start || world() == nullptr) {
            return true;
        }
        frame();
    }
    ADD_FAILURE() << "the world never ended: " << where();
    return false;
}

} // namespace zev::test
