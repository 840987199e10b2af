#pragma once

#include "core/app/Process.h"
#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/media/SoundPlayer.h"
#include "support/WorldFixture.h"
#include "world/map/Map.h"
#include "world/physics/PhysicsSegment.h"

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

namespace zev::test {

// Stands in for the world process where the save game tells of its flags:
// every flag set re-evaluates the map's Checks, as the game does.
class FlagWatcher : public Process {
public:
    FlagWatcher()
        : Process(nullptr)
    {
    }

    void onFlagChanged() override
    {
        ++flags;
        if (host != nullptr && host->map != nullptr) {
            host->map->refreshObjectChecks();
        }
    }

    WorldHost* host = nullptr;
    int flags = 0;
};

// The maps and records of tests/fixtures/objects over the shipped schema,
// their media written here, frames of 0.02 s, and the save game on the map
// that is loaded.
class ObjectFixture : public WorldFixture {
protected:
    static constexpr int64_t frameStep = 20000;
    static constexpr float frameSeconds = 0.02f;

    ObjectFixture() { step = frameStep; }

    void startServices() override
    {
        copyGameData("objects");
        writeObjectMedia();
        services.start(upTo(SERVICE_FRAME_TIMER).loadDatabase().createLayers());
        watcher.host = &host;
        progress->process = &watcher;
    }

    void TearDown() override
    {
        if (progress != nullptr) {
            progress->process = nullptr;
        }
        WorldFixture::TearDown();
    }

    static void writeObjectMedia();

    // The map, with the save game on it as the world process has it.
    Map* start(const char* name)
    {
        progress->setMap(name, progress->mode, false);
        return loadMap(name);
    }

    template <typename Kind>
    Kind* object(int id) const
    {
        return dynamic_cast<Kind*>(host.map->findObjectById(id));
    }

    // The sounds asked for since the last call, by record name.
    static std::vector<std::string> takeSounds()
    {
        std::vector<std::string> names;
        for (const sf::SoundBuffer* buffer : soundPlayer->queue) {
            std::string name = "?";
            for (const DataSound* sound : database->sounds) {
                if (sound->buffer == buffer) {
                    name = sound->name;
                }
            }
            names.push_back(name);
        }
        soundPlayer->queue.clear();
        return names;
    }

    // How many of the sounds are of the record.
    static int count(const std::vector<std::string>& sounds, const std::string& name)
    {
        int n = 0;
        for (const std::string& sound : sounds) {
            n += sound == name ? 1 : 0;
        }
        return n;
    }

    // The object's edges are among this frame's collision edges.
    bool hasEdges(const MapObject* object) const
    {
        for (const PhysicsSegment* edge : host.map->objectEdges) {
            if (edge->owner == object) {
                return true;
            }
        }
        return false;
    }

    // The map drawn on a cleared screen, the view where the camera put it.
    void drawMap()
    {
        screen->clear();
        host.map->draw();
    }

    static sf::Image layerImage(int layer)
    {
        screen->getLayer(layer)->display();
        return screen->getLayer(layer)->getTexture().copyToImage();
    }

    FlagWatcher watcher;
};

} // namespace zev::test
