#pragma once

#include <SFML/Window/Event.hpp>

namespace zev {

// One application state: the game is always in exactly one. Every operation
// does nothing unless a state needs it.
class StateBase {
public:
    virtual ~StateBase() = default;

    // Update and draw one frame; called only while the window has the focus.
    virtual void frame() {}
    virtual void handleEvent(sf::Event event) { (void)event; }
    virtual void onLanguageChanged() {}
    virtual void onThemeChanged() {}
};

} // namespace zev
