#pragma once

#include <SFML/Window/Event.hpp>

namespace zev {

class StateGame;

// What the game state runs: a cut-scene or the world of a map. Every
// operation does nothing here; a process overrides what it needs.
class Process {
public:
    explicit Process(StateGame* owner)
        : owner(owner)
        , alive(true)
    {
    }

    virtual ~Process() = default;

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    virtual void frame() {}
    virtual void draw() {}
    virtual void handleEvent(const sf::Event& /*event*/) {}
    virtual void onLanguageChanged() {}
    virtual void onThemeChanged() {}
    // A save-game flag was set.
    virtual void onFlagChanged() {}

    StateGame* owner;
    // Cleared when the process has finished.
    bool alive;
};

} // namespace zev
