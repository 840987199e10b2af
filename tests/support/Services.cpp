/*
 * Builds and tears down the application's global services for tests, in the enum's order. Before
 * building each one, it checks the constructor dependencies listed in `needs`. `order` records
 * what was built and drives both has() and the reverse teardown. Options merge across start calls.
 * prepare then repeats the application's after-build steps: layers, database load, timer reset and
 * star field. It does so only for services made fresh, or newly asked for, by the current call.
 */
#include "support/Services.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/PopupBase.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/Style.h"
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

#include <gtest/gtest.h>

#include <algorithm>

namespace zev::test {

namespace {

// Indexed by Service value for failure messages, so it must stay in enum order; the static_assert
// keeps the count in step.
const char* const serviceNames[] = {
    "Log",      "Checksum", "DataStore",   "Database",    "Steam",      "Settings",
    "Style",    "Records",  "Progress",    "Joysticks",   "Controls",   "AchievementPopup",
    "Language", "Screen",   "MusicPlayer", "SoundPlayer", "FrameTimer", "StarField",
};
static_assert(sizeof(serviceNames) / sizeof(serviceNames[0]) == static_cast<size_t>(SERVICE_COUNT));

const char* nameOf(Service service)
{
    return serviceNames[static_cast<size_t>(service)];
}

// Each pair says that `service`'s constructor needs `needs` already built; build refuses and
// reports otherwise.
struct Need {
    Service service;
    Service needs;
};

// What a constructor reads of an earlier service.
const Need needs[] = {
    {SERVICE_CHECKSUM,     SERVICE_LOG       },
    {SERVICE_DATA_STORE,   SERVICE_LOG       },
    {SERVICE_DATA_STORE,   SERVICE_CHECKSUM  },
    {SERVICE_STEAM,        SERVICE_LOG       },
    {SERVICE_RECORDS,      SERVICE_DATA_STORE},
    {SERVICE_PROGRESS,     SERVICE_DATA_STORE},
    {SERVICE_CONTROLS,     SERVICE_SETTINGS  },
    {SERVICE_MUSIC_PLAYER, SERVICE_SETTINGS  },
};

} // namespace

ServiceSet& ServiceSet::with(Service service)
{
    members.set(static_cast<size_t>(service));
    return *this;
}

ServiceSet& ServiceSet::without(Service service)
{
    members.reset(static_cast<size_t>(service));
    return *this;
}

ServiceSet& ServiceSet::logLevel(int level)
{
    this->level = level;
    return *this;
}

ServiceSet& ServiceSet::loadDatabase(bool load)
{
    loadsDatabase = load;
    return *this;
}

ServiceSet& ServiceSet::createLayers(bool create)
{
    createsLayers = create;
    return *this;
}

// The pointer is borrowed here; a reference is taken only when build hands it to the data store.
ServiceSet& ServiceSet::tree(json_t* tree)
{
    ownTree = tree;
    return *this;
}

// Sets every bit from 0 to `last` inclusive: upTo(SERVICE_DATA_STORE) gives the log, the checksum
// and the data store.
ServiceSet upTo(Service last)
{
    ServiceSet set;
    for (size_t i = 0; i <= static_cast<size_t>(last); ++i) {
        set.members.set(i);
    }
    return set;
}

// Duplicates and listing order do not matter, since start walks the enum order.
ServiceSet only(std::initializer_list<Service> services)
{
    ServiceSet set;
    for (Service service : services) {
        set.with(service);
    }
    return set;
}

void Services::start(const ServiceSet& set)
{
    // Worked out before the options merge. Both flags mark a service that is already built when
    // this set first asks for layers or loading, so prepare still runs that step for it.
    const bool layersNow = set.createsLayers && !options.createsLayers && has(SERVICE_SCREEN);
    const bool databaseNow = set.loadsDatabase && !options.loadsDatabase && has(SERVICE_DATABASE);
    // The merge unions the members. The level is taken only from a set that includes the log. The
    // flags are or'ed, so a later set cannot turn them off. A tree replaces the stored one only
    // when it is not null.
    options.members |= set.members;
    if (set.has(SERVICE_LOG)) {
        options.level = set.level;
    }
    options.loadsDatabase = options.loadsDatabase || set.loadsDatabase;
    options.createsLayers = options.createsLayers || set.createsLayers;
    if (set.ownTree != nullptr) {
        options.ownTree = set.ownTree;
    }
    std::vector<Service> fresh;
    for (size_t i = 0; i < static_cast<size_t>(SERVICE_COUNT); ++i) {
        const Service service = static_cast<Service>(i);
        if (!set.has(service) || has(service)) {
            continue;
        }
        // Built before: Log and Screen. Asking for Settings and SoundPlayer reports Settings and
        // skips it, but still builds SoundPlayer.
        if (!order.empty() && order.back() > service) {
            ADD_FAILURE() << nameOf(service) << " comes before " << nameOf(order.back())
                          << " in the application's order and must be built first";
            continue;
        }
        // A service that fails its dependency check stays out of `order`, so has() reports it
        // missing and its dependants fail in turn.
        if (build(service)) {
            order.push_back(service);
            fresh.push_back(service);
        }
    }
    if (layersNow) {
        fresh.push_back(SERVICE_SCREEN);
    }
    if (databaseNow) {
        fresh.push_back(SERVICE_DATABASE);
    }
    prepare(fresh);
}

void Services::stop()
{
    // Destroying the last built first means each service goes before the services it needed.
    while (!order.empty()) {
        destroy(order.back());
        order.pop_back();
    }
}

void Services::stopFrom(Service first)
{
    // `order` rises in enum value, so the loop stops at the first service below `first`. The
    // options are kept, so building the same services again repeats the layer and database steps.
    while (!order.empty() && order.back() >= first) {
        destroy(order.back());
        order.pop_back();
    }
}

void Services::rebuild(Service service)
{
    if (!has(service)) {
        ADD_FAILURE() << nameOf(service) << " is not built";
        return;
    }
    // The service keeps its place in `order`. prepare runs for it alone, recreating layers,
    // reloading the database or resetting the timer as the options ask.
    destroy(service);
    build(service);
    prepare({service});
}

// What the application does with a service once all are built, in its order.
void Services::prepare(const std::vector<Service>& fresh)
{
    auto isFresh = [&fresh](Service service) { return std::find(fresh.begin(), fresh.end(), service) != fresh.end(); };
    if (options.createsLayers && isFresh(SERVICE_SCREEN)) {
        for (const Screen::LayerSize& size : Screen::layerSizes) {
            // Smoothing follows the settings when they exist and is off otherwise.
            screen->createLayer(size.layer, size.width, size.height, settings != nullptr && settings->smooth());
        }
    }
    if (options.loadsDatabase && isFresh(SERVICE_DATABASE)) {
        if (has(SERVICE_DATA_STORE)) {
            // Loading reads through the data store, so without it the step is reported instead of
            // attempted.
            database->load();
        } else {
            ADD_FAILURE() << "Loading the database needs the DataStore";
        }
    }
    if (isFresh(SERVICE_FRAME_TIMER)) {
        // Building and loading is not a frame.
        frameTimer->reset();
    }
    if (isFresh(SERVICE_STAR_FIELD)) {
        // Draws the stars on the background layer in real time.
        starField->layer = Screen::backgroundLayer;
        starField->realTime = true;
    }
}

bool Services::has(Service service) const
{
    // A linear search over `order`, so it is true only for services built and not yet destroyed.
    return std::find(order.begin(), order.end(), service) != order.end();
}

bool Services::build(Service service)
{
    for (const Need& need : needs) {
        if (need.service == service && !has(need.needs)) {
            ADD_FAILURE() << nameOf(service) << " needs " << nameOf(need.needs);
            return false;
        }
    }
    switch (service) {
    case SERVICE_LOG:
        // Uses the merged level, which comes from the latest set that included the log.
        logger = new Log(options.level);
        break;
    case SERVICE_CHECKSUM:
        checksum = new Checksum();
        break;
    case SERVICE_DATA_STORE:
        dataStore = new DataStore();
        if (options.ownTree != nullptr) {
            // The data store's loaded tree is dropped and an extra reference to the test's tree
            // takes its place, so the test keeps its own reference.
            json_decref(dataStore->data);
            dataStore->data = json_incref(options.ownTree);
        }
        break;
    case SERVICE_DATABASE:
        database = new Database();
        break;
    case SERVICE_STEAM:
        steam = new Steam();
        break;
    case SERVICE_SETTINGS:
        // Reads the data store's tree when one exists, and otherwise the test's tree, which may be
        // null.
        settings = new Settings(dataStore != nullptr ? dataStore->data : options.ownTree);
        break;
    case SERVICE_STYLE:
        style = new Style();
        break;
    case SERVICE_RECORDS:
        records = new Records();
        break;
    case SERVICE_PROGRESS:
        progress = new Progress();
        break;
    case SERVICE_JOYSTICKS:
        joysticks = new Joysticks();
        break;
    case SERVICE_CONTROLS:
        controls = new Controls();
        break;
    case SERVICE_ACHIEVEMENT_POPUP:
        achievementPopup = Application::createPopup();
        break;
    case SERVICE_LANGUAGE:
        language = new Language();
        break;
    case SERVICE_SCREEN:
        screen = new Screen();
        break;
    case SERVICE_MUSIC_PLAYER:
        // The audio device is opened before the music player is constructed.
        AudioDevice::open();
        musicPlayer = new MusicPlayer();
        break;
    case SERVICE_SOUND_PLAYER:
        soundPlayer = new SoundPlayer();
        break;
    case SERVICE_FRAME_TIMER:
        frameTimer = new FrameTimer();
        break;
    case SERVICE_STAR_FIELD:
        starField =
            new ParticleSystemStars(Application::starFieldWidth, Application::starFieldHeight, Application::starCount);
        break;
    case SERVICE_COUNT:
        // SERVICE_COUNT is not a service, and returning false keeps it out of `order`.
        return false;
    }
    return true;
}

namespace {

// Nulls the global after deleting it, so code reading the pointer sees null. Deleting null does
// nothing, so destroying a service that was never built is harmless.
template <typename T>
void release(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace

void Services::destroy(Service service)
{
    switch (service) {
    case SERVICE_LOG:
        release(logger);
        break;
    case SERVICE_CHECKSUM:
        release(checksum);
        break;
    case SERVICE_DATA_STORE:
        release(dataStore);
        break;
    case SERVICE_DATABASE:
        release(database);
        break;
    case SERVICE_STEAM:
        release(steam);
        break;
    case SERVICE_SETTINGS:
        release(settings);
        break;
    case SERVICE_STYLE:
        release(style);
        break;
    case SERVICE_RECORDS:
        release(records);
        break;
    case SERVICE_PROGRESS:
        release(progress);
        break;
    case SERVICE_JOYSTICKS:
        release(joysticks);
        break;
    case SERVICE_CONTROLS:
        release(controls);
        break;
    case SERVICE_ACHIEVEMENT_POPUP:
        release(achievementPopup);
        break;
    case SERVICE_LANGUAGE:
        release(language);
        break;
    case SERVICE_SCREEN:
        release(screen);
        break;
    case SERVICE_MUSIC_PLAYER:
        release(musicPlayer);
        break;
    case SERVICE_SOUND_PLAYER:
        release(soundPlayer);
        break;
    case SERVICE_FRAME_TIMER:
        release(frameTimer);
        break;
    case SERVICE_STAR_FIELD:
        release(starField);
        break;
    case SERVICE_COUNT:
        break;
    }
}

} // namespace zev::test
