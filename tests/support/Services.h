#pragma once

#include "core/app/Log.h"

#include <jansson.h>

#include <bitset>
#include <initializer_list>
#include <vector>

namespace zev::test {

// The services, in the order the application builds them.
enum Service {
    SERVICE_LOG,
    SERVICE_CHECKSUM,
    SERVICE_DATA_STORE,
    SERVICE_DATABASE,
    SERVICE_STEAM,
    SERVICE_SETTINGS,
    SERVICE_STYLE,
    SERVICE_RECORDS,
    SERVICE_PROGRESS,
    SERVICE_JOYSTICKS,
    SERVICE_CONTROLS,
    // Application::createPopup builds it: the do-nothing base unless the
    // test puts the interface's popup there.
    SERVICE_ACHIEVEMENT_POPUP,
    SERVICE_LANGUAGE,
    SERVICE_SCREEN,
    SERVICE_MUSIC_PLAYER,
    SERVICE_SOUND_PLAYER,
    SERVICE_FRAME_TIMER,
    SERVICE_STAR_FIELD,
    SERVICE_COUNT
};

// What a test needs, said in one line:
//   Services services(upTo(SERVICE_PROGRESS).loadDatabase());
//   Services services(only({SERVICE_LOG, SERVICE_SCREEN}).createLayers());
class ServiceSet {
public:
    ServiceSet& with(Service service);
    ServiceSet& without(Service service);
    ServiceSet& logLevel(int level);
    // After every service is built, as the application does.
    ServiceSet& loadDatabase(bool load = true);
    // The five screen layers at the application's sizes.
    ServiceSet& createLayers(bool create = true);
    // A tree of the test's own (borrowed): the data store drops what it
    // loaded and holds this tree instead; without a data store the settings
    // read it.
    ServiceSet& tree(json_t* tree);

    bool has(Service service) const { return members.test(static_cast<size_t>(service)); }

    std::bitset<static_cast<size_t>(SERVICE_COUNT)> members;
    int level = LOG_DBG;
    bool loadsDatabase = false;
    bool createsLayers = false;
    json_t* ownTree = nullptr;
};

// The services from the log up to `last`, in order.
ServiceSet upTo(Service last);
ServiceSet only(std::initializer_list<Service> services);

// Builds services in the application's order, each stored in its global
// pointer before the next is built, and destroys them in reverse, setting the
// pointers back to null. A test asking for a service that comes before one
// already built fails: later constructors may rely on earlier services.
class Services {
public:
    Services() = default;
    explicit Services(const ServiceSet& set) { start(set); }
    ~Services() { stop(); }

    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Builds the services of `set` that are not built yet.
    void start(const ServiceSet& set);
    // Destroys every service it built, the last built first.
    void stop();
    // Destroys the built services from `first` on, in reverse.
    void stopFrom(Service first);
    // Builds one built service afresh in its place (a database over a changed
    // tree, a log that starts empty); the services after it keep their pointers.
    void rebuild(Service service);

    bool has(Service service) const;
    // The services it built, in the order it built them.
    const std::vector<Service>& built() const { return order; }

private:
    bool build(Service service);
    void destroy(Service service);
    void prepare(const std::vector<Service>& fresh);

    std::vector<Service> order;
    ServiceSet options;
};

} // namespace zev::test
