#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <jansson.h>

#include <vector>

namespace zev {

class Character;
class DataBoss;
class MapObjectButton;
class WorldHost;

// A fight bound to an arena of the map, won by pressing the arena's buttons.
// The map owns its bosses; a kind gives the fight its content.
class Boss {
public:
    // The "boss" object of the characters layer: its "id", "name" (the
    // record) and rectangle (the arena).
    Boss(WorldHost* world, const json_t* object);
    virtual ~Boss();

    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    virtual void onActivate();
    virtual void tick();
    virtual void onButtonsPressed();
    virtual void onBoulderHit();
    virtual void onReset();
    virtual void draw();
    virtual bool touches(const sf::FloatRect& rect);

    // Every playing frame: the fight runs while it is active.
    void update();
    // The map's removal pass: a defeated boss completes the map, every frame
    // it is asked, so a completion the process refused comes again. A boss
    // is never removed.
    bool checkDefeated();
    // The player's rectangle, every playing frame while it is alive: the
    // fight starts once it lies wholly inside the arena.
    void checkArena(const sf::FloatRect& rect);
    // Back to before the fight, with the buttons in a new order.
    void reset();

    // A bound button has just been pressed: the next one becomes pressable,
    // or, when every one is pressed, the boss hears of it.
    void onButtonPressed();
    void enableFirstButton();
    void resetButtons();
    // The player-team character on screen nearest the arena's centre.
    void findTarget();

    // Borrowed from the map's objects, in the fight's order.
    std::vector<MapObjectButton*> buttons;
    WorldHost* world;
    DataBoss* data;
    Character* target;
    sf::FloatRect arena;
    int id;
    bool active;
    bool defeated;

private:
    // A boss without buttons can never be beaten; that is told once a map.
    bool missingButtonsReported;
};

// The boss of the record's kind; null without a record.
Boss* createBoss(WorldHost* world, const json_t* object);

} // namespace zev
