/*
 * Runs the program's main loop. The constructor creates the logger and window and only requests
 * the start state. Each frame reads focus and open status, handles the window's events, applies
 * any requested state change, and then draws the state. A state change is deferred: setState
 * records an id, and updateState deletes the old state and builds the new one from stateTable.
 */
#include "core/Application.h"

#include "core/Log.h"
#include "interface/StateBase.h"

namespace zev {

Application* application = nullptr;

// Pairs each state id with its text name; the null-named STATE_NONE row ends the table.
const EnumEntry StateId[] = {
    {STATE_START, "start"}, {STATE_MENU, "menu"},     {STATE_GAME, "game"}, {STATE_CREDITS, "credits"},
    {STATE_FINISH, "finish"}, {STATE_END, "end"},     {STATE_NONE, nullptr},
};

// Holds one constructor per state id, indexed by id; an empty entry builds no state.
StateConstructor Application::stateTable[stateCount] = {};

namespace {

const char* const windowTitle = "Orbisca 3 v1.0.1";

} // namespace

Application::Application()
    : state(nullptr)
    , window(nullptr)
    , currentState(STATE_NONE)
    , requestedState(STATE_NONE)
    , inputBlocked(false)
    , open(true)
    , focused(true)
{
    createServices();
    createLayers();
    prepareServices();
    // The start state is built by the first frame's updateState, not here.
    setState(STATE_START);
}

Application::~Application()
{
    destroyServices();
}

// Each service is stored in its global pointer before the next is built:
// later constructors use the earlier services.
void Application::createServices()
{
    logger = new Log(LOG_INFO);
}

void Application::createLayers()
{
}

void Application::prepareServices()
{
    createWindow();
    onResize();
}

// The state is deleted before the window it draws into, and the logger goes last.
void Application::destroyServices()
{
    delete state;
    state = nullptr;
    delete window;
    window = nullptr;
    delete logger;
}

void Application::frame()
{
    focused = window->hasFocus();
    open = window->isOpen();
    pollEvents();
    updateState();
    // Without focus, events and state changes still run, but nothing is drawn or displayed.
    if (!focused) {
        return;
    }
    window->clear(sf::Color(0, 0, 0, 255));
    if (state != nullptr) {
        state->frame();
    }
    window->display();
}

void Application::pollEvents()
{
    sf::Event event;
    while (window->pollEvent(event)) {
        handleEvent(event);
    }
    // The block covers only the rest of this frame's events, so the next frame delivers input
    // again.
    inputBlocked = false;
}

void Application::handleEvent(sf::Event event)
{
    switch (event.type) {
    case sf::Event::Closed:
        window->close();
        break;
    case sf::Event::Resized:
        onResize();
        break;
    default:
        break;
    }
    // Closing and resizing are handled first, so a blocked state never stops the window from
    // closing.
    if (state != nullptr && !inputBlocked) {
        state->handleEvent(event);
    }
}

void Application::onResize()
{
}

// A state can call this from its own frame or handleEvent without being deleted during that call.
void Application::setState(int id)
{
    requestedState = id;
}

void Application::updateState()
{
    if (currentState == requestedState) {
        return;
    }
    if (currentState != STATE_NONE && state != nullptr) {
        delete state;
        state = nullptr;
    }
    currentState = requestedState;
    // The new state is stored only once its constructor has returned.
    state = buildState(currentState);
}

StateBase* Application::buildState(int id) const
{
    // An id of -1, stateCount or above, or an empty slot gives a null state, and frames then only
    // clear and display.
    if (id < 0 || id >= stateCount || stateTable[id] == nullptr) {
        return nullptr;
    }
    return stateTable[id]();
}

void Application::setMouseCursorVisible(bool visible)
{
    if (window != nullptr) {
        window->setMouseCursorVisible(visible);
    }
}

void Application::blockInput()
{
    inputBlocked = true;
}

void Application::createWindow()
{
    // Deleting any earlier window lets this be called again to replace it.
    delete window;
    window = new sf::RenderWindow(sf::VideoMode(800, 600, 32), windowTitle, sf::Style::Default, sf::ContextSettings());
    window->setMouseCursorVisible(true);
    window->setVerticalSyncEnabled(true);
}

} // namespace zev
