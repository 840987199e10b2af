#include "core/app/Application.h"

#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/PopupBase.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/StateBase.h"
#include "core/app/StopSignals.h"
#include "core/app/Style.h"
#include "core/app/Version.h"
#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"
#include "core/media/AudioDevice.h"
#include "core/media/MusicPlayer.h"
#include "core/media/ParticleSystemStars.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Checksum.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/progress/Steam.h"
#include "core/text/Language.h"
#include "core/util/JsonTree.h"

#include <SFML/System/Sleep.hpp>

namespace zev {

Application* application = nullptr;

const EnumEntry StateId[] = {
    {STATE_START,   "start"  },
    {STATE_MENU,    "menu"   },
    {STATE_GAME,    "game"   },
    {STATE_CREDITS, "credits"},
    {STATE_FINISH,  "finish" },
    {STATE_END,     "end"    },
    {STATE_NONE,    nullptr  },
};

namespace {

const StateRow noStates[] = {
    {otherKinds, nullptr}
};

} // namespace

const StateRow* Application::stateTable = noStates;
PopupMaker Application::createPopup = createKind<PopupBase, PopupBase>;

namespace {

const unsigned defaultWindowWidth = 800;
const unsigned defaultWindowHeight = 600;
// The pace of frames without the focus when the frame rate is not limited.
const unsigned unfocusedFrameRate = 60;

} // namespace

Application::Application()
    : state(nullptr)
    , window(nullptr)
    , currentState(STATE_NONE)
    , requestedState(STATE_NONE)
    , inputBlocked(false)
    , open(true)
    , focused(true)
    , presenting(true)
{
    createServices();
    createLayers();
    prepareServices();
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
    // Before the loader reads them: an edited save or records file is emptied.
    checksum = new Checksum();
    dataStore = new DataStore();
    database = new Database();
    steam = new Steam();
    settings = new Settings(dataStore->data);
    style = new Style();
    records = new Records();
    progress = new Progress();
    joysticks = new Joysticks();
    controls = new Controls();
    achievementPopup = createPopup();
    language = new Language();
    screen = new Screen();
    // Before the first music, sound or sound buffer: without a device the
    // game makes none of them.
    AudioDevice::open();
    musicPlayer = new MusicPlayer();
    soundPlayer = new SoundPlayer();
    frameTimer = new FrameTimer();
    // Built before main seeds the random generator: the same stars at every start.
    starField = new ParticleSystemStars(starFieldWidth, starFieldHeight, starCount);
}

void Application::createLayers()
{
    for (const Screen::LayerSize& size : Screen::layerSizes) {
        screen->createLayer(size.layer, size.width, size.height, settings->smooth());
    }
}

void Application::prepareServices()
{
    database->load();
    // Loading is not a frame.
    frameTimer->reset();
    records->registerLeaderboards();
    createWindow();
    onResize();
    starField->layer = Screen::backgroundLayer;
    starField->realTime = true;
    language->pickStoreLanguage();
    language->loadTokens();
    style->load();
    progress->applyStyle();
    achievementPopup->init();
}

// The order matters: settings.json is written while the tree still exists,
// and the data store goes last because every other service borrows from it.
void Application::destroyServices()
{
    delete checksum;
    delete settings;
    delete style;
    delete progress;
    delete steam;
    delete records;
    delete starField;
    delete database;
    delete state;
    state = nullptr;
    delete window;
    window = nullptr;
    delete logger;
    delete joysticks;
    delete controls;
    delete achievementPopup;
    delete language;
    delete screen;
    delete musicPlayer;
    delete soundPlayer;
    delete frameTimer;
    delete dataStore;
}

void Application::frame()
{
    frameClock.restart();
    frameTimer->tick();
    focused = window->hasFocus();
    open = window->isOpen();
    pollEvents();
    updateState();
    // Without the focus nothing is updated, drawn or started; the music plays on.
    if (!focused) {
        restUnfocusedFrame();
        return;
    }
    window->clear(sf::Color(0, 0, 0, 255));
    screen->clear();
    screen->resetTint();
    steam->update();
    records->sync();
    joysticks->update();
    controls->update();
    if (state != nullptr) {
        state->frame();
    }
    achievementPopup->update();
    musicPlayer->update();
    soundPlayer->update();
    if (presenting) {
        screen->display(*window);
        window->display();
    } else {
        screen->finish();
    }
}

// Nothing is displayed, so neither the frame-rate limit nor the vertical sync
// waits: sleep out the frame period instead of taking a whole core.
void Application::restUnfocusedFrame() const
{
    const unsigned limit = settings->frameRate();
    const sf::Time period = sf::seconds(1.0f / static_cast<float>(limit > 0 ? limit : unfocusedFrameRate));
    sf::sleep(period - frameClock.getElapsedTime());
}

void Application::pollEvents()
{
    sf::Event event;
    while (window->pollEvent(event)) {
        handleEvent(event);
    }
    // A stop signal is the close button pressed from outside.
    if (StopSignals::takeRequest()) {
        event.type = sf::Event::Closed;
        handleEvent(event);
    }
    // Handled as if the window had sent them, after its own.
    while (!queuedEvents.empty()) {
        event = queuedEvents.front();
        queuedEvents.pop_front();
        handleEvent(event);
    }
    inputBlocked = false;
}

void Application::queueEvent(sf::Event event)
{
    queuedEvents.push_back(event);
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
    case sf::Event::JoystickConnected:
        joysticks->setConnected(static_cast<int>(event.joystickConnect.joystickId), true);
        break;
    case sf::Event::JoystickDisconnected:
        joysticks->setConnected(static_cast<int>(event.joystickConnect.joystickId), false);
        break;
    default:
        break;
    }
    if (state != nullptr && !inputBlocked) {
        state->handleEvent(event);
    }
}

void Application::onResize()
{
    // The size comes from the window, not from the event.
    settings->storeWindowSize(window->getSize());
    screen->fitToWindow(*window);
}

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
    // A control held across the change must be let go before it counts again.
    controls->reset();
    // The new state is stored only once its constructor has returned.
    state = buildState(currentState);
}

StateBase* Application::buildState(int id) const
{
    if (id == STATE_NONE) {
        return nullptr;
    }
    return createByKind(stateTable, id);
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
    delete window;
    window = nullptr;
    const sf::Image icon = loadIcon();
    window = new sf::RenderWindow(windowMode(), gameTitle, settings->windowStyle(), sf::ContextSettings());
    window->setMouseCursorVisible(true);
    // Held keys send one press: a repeat would count as another key on the
    // title and in a rebind.
    window->setKeyRepeatEnabled(false);
    window->setFramerateLimit(settings->frameRate());
    // Always on, whatever the settings say: it paces the loop.
    window->setVerticalSyncEnabled(true);
    window->setPosition(settings->windowPosition());
    if (icon.getSize().x > 0 && icon.getSize().y > 0) {
        window->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    }
    screen->fitToWindow(*window);
}

// Settings without a size (a broken or missing datamodel) must still give a
// window the display accepts.
sf::VideoMode Application::windowMode() const
{
    sf::VideoMode mode = settings->videoMode();
    if (mode.width == 0 || mode.height == 0) {
        logger->write(LOG_ERR, "Window size %ux%u is not usable, using %ux%u", mode.width, mode.height,
                      defaultWindowWidth, defaultWindowHeight);
        mode = sf::VideoMode(defaultWindowWidth, defaultWindowHeight, 32);
    }
    return mode;
}

// The window needs no icon to work: without the sprite it simply has none.
sf::Image Application::loadIcon() const
{
    const json_t* name = json_object_get_branch(dataStore->data, "Meta.GFX.UI.Icon");
    DataSprite* sprite = database->getSprite(json_string_value(name));
    if (sprite == nullptr || sprite->picture == nullptr || sprite->picture->texture == nullptr) {
        return sf::Image();
    }
    return sprite->picture->texture->copyToImage();
}

} // namespace zev
