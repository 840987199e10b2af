#pragma once

#include <SFML/Graphics/Rect.hpp>

namespace zev {

class Character;
class Map;

// What the level sees of the process that plays it. Map objects, bosses and
// the player's controller reach the map, the player and the process's entry
// points through it; the interface's world process implements it.
class WorldHost {
public:
    WorldHost();
    virtual ~WorldHost();

    WorldHost(const WorldHost&) = delete;
    WorldHost& operator=(const WorldHost&) = delete;

    // Entry points of the process; here they do nothing.
    virtual void teleport(const sf::FloatRect& target);
    virtual void completeMap();
    virtual void openPauseMenu();
    virtual void openArcade();
    virtual void openLevelSelect(int mode);
    virtual void showMessage(const char* token);
    // The level fades in again from black (after a restart on death).
    virtual void fadeIn();
    // The save game has moved on to another map (the map was completed, left
    // or travelled from): nothing more of the level may touch it, not even
    // later in the same frame.
    virtual bool saveMovedOn() const;

    // The level being played, and the player once the map holds it.
    Map* map;
    Character* player;
};

} // namespace zev
