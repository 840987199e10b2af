/*
 * Runs one arcade game inside a cabinet picture on the interface layer. open lists the offered ids
 * and creates the first game through select; each frame update passes input to the game before
 * Left and Right may swap it for a neighbour, and draw lays the game's sprite over the picture.
 * The panel owns `current`, deleting it on every switch and at destruction.
 */
#include "interface/panels/PanelCabinet.h"

#include "arcade/Arcade.h"
#include "arcade/ArcadeKinds.h"
#include "core/app/Screen.h"
#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/Picture.h"
#include "core/progress/ArcadeIds.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/util/JsonTree.h"

namespace zev {

namespace {

// Where the screen window is in the cabinet picture.
const sf::Vector2f screenInCabinet(116.0f, 122.0f);

sf::Vector2f layerSize()
{
    const Screen::LayerSize& size = Screen::layerSizes[Screen::interfaceLayer];
    return sf::Vector2f(static_cast<float>(size.width), static_cast<float>(size.height));
}

// Read once at construction; a missing entry or sprite leaves the panel without a picture.
Picture* findCabinet()
{
    const DataSprite* sprite =
        database->getSprite(json_string_value(json_object_get_branch(dataStore->data, "Meta.GFX.UI.Cabinet")));
    return sprite != nullptr ? sprite->picture : nullptr;
}

} // namespace

PanelCabinet::PanelCabinet()
    : current(nullptr)
    , cabinet(findCabinet())
    , selected(0)
{
}

PanelCabinet::~PanelCabinet()
{
    delete current;
}

void PanelCabinet::open(bool fromRecords)
{
    fillGames(fromRecords);
    select(0);
}

void PanelCabinet::update()
{
    // Nothing runs before open has created a game.
    if (current == nullptr) {
        return;
    }
    handleKeys();
    current->update();
}

// The picture's origin is its centre; it stands centred on the layer's bottom edge.
void PanelCabinet::draw()
{
    if (current == nullptr) {
        return;
    }
    current->draw();
    if (cabinet != nullptr) {
        cabinet->sprite->setPosition(cabinetCorner() + cabinet->sprite->getOrigin());
        screen->draw(*cabinet->sprite, Screen::interfaceLayer, SHADING_PLAIN);
    }
    // Drawn last, so the game lies over the picture's screen window.
    screen->draw(*current->sprite, Screen::interfaceLayer, SHADING_PLAIN);
}

bool PanelCabinet::isOpen() const
{
    return current != nullptr && current->running;
}

void PanelCabinet::fillGames(bool fromRecords)
{
    selected = 0;
    games.clear();
    for (int id = firstArcadeGame; id <= lastArcadeGame; ++id) {
        const bool offered =
            fromRecords ? records->highScore(id) != 0 : progress->hasFlag(enumToName(id, arcadeUnlockFlags));
        if (offered) {
            games.push_back(id);
        }
    }
    // The placeholder keeps the list non-empty, so select can always take games[0].
    if (games.empty()) {
        games.push_back(ARCADE_NONE);
    }
}

void PanelCabinet::select(int step)
{
    // With three games, a step of 1 from index 2 gives 3 and wraps to 0; a step of -1 from 0 gives
    // -1 and wraps to 2.
    selected += step;
    if (selected >= static_cast<int>(games.size())) {
        selected = 0;
    } else if (selected < 0) {
        selected = static_cast<int>(games.size()) - 1;
    }
    delete current;
    current = createArcade(games[selected], games.size() > 1);
    current->sprite->setPosition(screenPosition());
}

// The game's own keys first; switching only on a title screen. Menu wins:
// a game that quit in this frame is not replaced by a fresh one.
void PanelCabinet::handleKeys()
{
    current->handleInput();
    if (!current->running || current->state != ARCADE_TITLE || games.size() < 2) {
        return;
    }
    if (controls->controls[ACTION_LEFT]->pressed) {
        select(-1);
    }
    if (controls->controls[ACTION_RIGHT]->pressed) {
        select(1);
    }
}

// Without the cabinet picture the screen is centred on the layer.
sf::Vector2f PanelCabinet::screenPosition() const
{
    if (cabinet == nullptr) {
        const float side = static_cast<float>(Arcade::screenSize);
        return (layerSize() - sf::Vector2f(side, side)) / 2.0f;
    }
    return cabinetCorner() + screenInCabinet;
}

sf::Vector2f PanelCabinet::cabinetCorner() const
{
    // Callers check cabinet for null first. The picture is centred across the layer and stands on
    // its bottom edge: an 800-wide layer and a 400-wide picture give x 200, and the screen window
    // then starts at x 316.
    const sf::Vector2f layer = layerSize();
    return sf::Vector2f((layer.x - cabinet->size.x) / 2.0f, layer.y - cabinet->size.y);
}

} // namespace zev
