#include "support/Services.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/Style.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"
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

const char* const serviceNames[] = {
    "Log",    "Checksum",    "DataStore",   "Database",   "Steam",     "Settings",
    "Style",  "Records",     "Progress",    "Joysticks",  "Controls",  "Language",
    "Screen", "MusicPlayer", "SoundPlayer", "FrameTimer", "StarField",
};
static_assert(sizeof(serviceNames) / sizeof(serviceNames[0]) == static_cast<size_t>(Service::Count));

const char* nameOf(Service service)
{
    return serviceNames[static_cast<size_t>(service)];
}

struct Need {
    Service service;
    Service needs;
};

// What a constructor reads of an earlier service.
const Need needs[] = {
    {Service::Checksum,    Service::Log      },
    {Service::DataStore,   Service::Log      },
    {Service::Steam,       Service::Log      },
    {Service::Records,     Service::DataStore},
    {Service::Progress,    Service::DataStore},
    {Service::Controls,    Service::Settings },
    {Service::MusicPlayer, Service::Settings },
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

ServiceSet& ServiceSet::tree(json_t* tree)
{
    ownTree = tree;
    return *this;
}

ServiceSet upTo(Service last)
{
    ServiceSet set;
    for (size_t i = 0; i <= static_cast<size_t>(last); ++i) {
        set.members.set(i);
    }
    return set;
}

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
    const bool layersNow = set.createsLayers && !options.createsLayers && has(Service::Screen);
    const bool databaseNow = set.loadsDatabase && !options.loadsDatabase && has(Service::Database);
    options.members |= set.members;
    if (set.has(Service::Log)) {
        options.level = set.level;
    }
    options.loadsDatabase = options.loadsDatabase || set.loadsDatabase;
    options.createsLayers = options.createsLayers || set.createsLayers;
    if (set.ownTree != nullptr) {
        options.ownTree = set.ownTree;
    }
    std::vector<Service> fresh;
    for (size_t i = 0; i < static_cast<size_t>(Service::Count); ++i) {
        const Service service = static_cast<Service>(i);
        if (!set.has(service) || has(service)) {
            continue;
        }
        if (!order.empty() && order.back() > service) {
            ADD_FAILURE() << nameOf(service) << " comes before " << nameOf(order.back())
                          << " in the application's order and must be built first";
            continue;
        }
        if (build(service)) {
            order.push_back(service);
            fresh.push_back(service);
        }
    }
    if (layersNow) {
        fresh.push_back(Service::Screen);
    }
    if (databaseNow) {
        fresh.push_back(Service::Database);
    }
    prepare(fresh);
}

void Services::stop()
{
    while (!order.empty()) {
        destroy(order.back());
        order.pop_back();
    }
}

void Services::stopFrom(Service first)
{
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
    destroy(service);
    build(service);
    prepare({service});
}

// What the application does with a service once all are built, in its order.
void Services::prepare(const std::vector<Service>& fresh)
{
    auto isFresh = [&fresh](Service service) { return std::find(fresh.begin(), fresh.end(), service) != fresh.end(); };
    if (options.createsLayers && isFresh(Service::Screen)) {
        for (const Screen::LayerSize& size : Screen::layerSizes) {
            screen->createLayer(size.layer, size.width, size.height, settings != nullptr && settings->smooth());
        }
    }
    if (options.loadsDatabase && isFresh(Service::Database)) {
        if (has(Service::DataStore)) {
            database->load();
        } else {
            ADD_FAILURE() << "Loading the database needs the DataStore";
        }
    }
    if (isFresh(Service::FrameTimer)) {
        // Building and loading is not a frame.
        frameTimer->reset();
    }
    if (isFresh(Service::StarField)) {
        starField->layer = Screen::backgroundLayer;
        starField->realTime = true;
    }
}

bool Services::has(Service service) const
{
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
    case Service::Log:
        logger = new Log(options.level);
        break;
    case Service::Checksum:
        checksum = new Checksum();
        break;
    case Service::DataStore:
        dataStore = new DataStore();
        if (options.ownTree != nullptr) {
            json_decref(dataStore->data);
            dataStore->data = json_incref(options.ownTree);
        }
        break;
    case Service::Database:
        database = new Database();
        break;
    case Service::Steam:
        steam = new Steam();
        break;
    case Service::Settings:
        settings = new Settings(dataStore != nullptr ? dataStore->data : options.ownTree);
        break;
    case Service::Style:
        style = new Style();
        break;
    case Service::Records:
        records = new Records();
        break;
    case Service::Progress:
        progress = new Progress();
        break;
    case Service::Joysticks:
        joysticks = new Joysticks();
        break;
    case Service::Controls:
        controls = new Controls();
        break;
    case Service::Language:
        language = new Language();
        break;
    case Service::Screen:
        screen = new Screen();
        break;
    case Service::MusicPlayer:
        musicPlayer = new MusicPlayer();
        break;
    case Service::SoundPlayer:
        soundPlayer = new SoundPlayer();
        break;
    case Service::FrameTimer:
        frameTimer = new FrameTimer();
        break;
    case Service::StarField:
        starField =
            new ParticleSystemStars(Application::starFieldWidth, Application::starFieldHeight, Application::starCount);
        break;
    case Service::Count:
        return false;
    }
    return true;
}

namespace {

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
    case Service::Log:
        release(logger);
        break;
    case Service::Checksum:
        release(checksum);
        break;
    case Service::DataStore:
        release(dataStore);
        break;
    case Service::Database:
        release(database);
        break;
    case Service::Steam:
        release(steam);
        break;
    case Service::Settings:
        release(settings);
        break;
    case Service::Style:
        release(style);
        break;
    case Service::Records:
        release(records);
        break;
    case Service::Progress:
        release(progress);
        break;
    case Service::Joysticks:
        release(joysticks);
        break;
    case Service::Controls:
        release(controls);
        break;
    case Service::Language:
        release(language);
        break;
    case Service::Screen:
        release(screen);
        break;
    case Service::MusicPlayer:
        release(musicPlayer);
        break;
    case Service::SoundPlayer:
        release(soundPlayer);
        break;
    case Service::FrameTimer:
        release(frameTimer);
        break;
    case Service::StarField:
        release(starField);
        break;
    case Service::Count:
        break;
    }
}

} // namespace zev::test
