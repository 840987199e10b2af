#pragma once

#include "core/util/EnumEntry.h"
#include "core/util/KindTable.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>

namespace zev {

class PopupBase;
class StateBase;

enum StateIdValue { STATE_NONE = -1, STATE_START = 0, STATE_MENU, STATE_GAME, STATE_CREDITS, STATE_FINISH, STATE_END };

extern const EnumEntry StateId[];

// Builds the state of a StateId; a row without a constructor gives no state.
using StateRow = KindRow<StateBase>;

// Builds the achievement popup service.
using PopupMaker = PopupBase* (*)();

// The one object main creates: owns the window, the current state and every
// service, and runs one frame per turn of the main loop.
class Application {
public:
    Application();
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void frame();
    void pollEvents();
    // Tests and replays feed input through here: the next poll handles the
    // queued events after the window's own, with the same input blocking.
    void queueEvent(sf::Event event);
    void handleEvent(sf::Event event);
    void onResize();

    // Only records the request; updateState applies it after the event poll.
    void setState(int id);
    void updateState();

    void setMouseCursorVisible(bool visible);
    void blockInput();
    void createWindow();

    bool isOpen() const { return open; }
    // Whether the window had the focus as this frame began: a frame without
    // it updates and draws nothing.
    bool hadFocus() const { return focused; }
    // Tests and replays that read no window pixels may leave out composing the
    // layers onto the window and showing it; everything is still drawn.
    void setPresenting(bool on) { presenting = on; }
    // The end state stops the main loop after the frame it is built in.
    void stop() { open = false; }

    int getCurrentState() const { return currentState; }
    StateBase* getState() const { return state; }
    sf::RenderWindow* getWindow() const { return window; }

    // The background star field behind the menus.
    static constexpr int starFieldWidth = 512;
    static constexpr int starFieldHeight = 384;
    static constexpr int starCount = 70;

    // The states updateState builds, by StateId. The core has no states of its
    // own: the game puts its table here before it builds the application, and
    // tests put theirs.
    static const StateRow* stateTable;
    // The popup the application runs: a do-nothing base unless the game puts
    // the interface's own here, as it does the state table.
    static PopupMaker createPopup;

private:
    void createServices();
    void createLayers();
    void prepareServices();
    void destroyServices();
    StateBase* buildState(int id) const;
    void restUnfocusedFrame() const;
    sf::Image loadIcon() const;
    sf::VideoMode windowMode() const;

    StateBase* state;
    sf::RenderWindow* window;
    int currentState;
    int requestedState;
    bool inputBlocked;
    bool open;
    bool focused;
    bool presenting;
    std::deque<sf::Event> queuedEvents;
    // Time since the start of this frame; paces the frames without the focus,
    // which display nothing and so get no pace from the window.
    sf::Clock frameClock;
};

extern Application* application;

} // namespace zev
