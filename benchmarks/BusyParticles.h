#pragma once

// The particles of a busy level over one view: ten wind streams over the
// whole view, smoke trails and splashes, about 2000 live particles in all,
// or that many times `copies`. Shared by the particle and the world
// benchmarks; the caller advances the frame timer and clears the layers.
#include "core/app/Screen.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "world/effects/ParticleSystemSmoke.h"
#include "world/effects/ParticleSystemSplash.h"
#include "world/effects/ParticleSystemWind.h"

#include <SFML/OpenGL.hpp>

#include <memory>
#include <vector>

namespace bench {

constexpr float viewWidth = 384.0f;
constexpr float viewHeight = 288.0f;

class BusyParticles {
public:
    static constexpr int windStreams = 10;
    static constexpr int smokeTrails = 8;
    static constexpr int splashes = 10;

    explicit BusyParticles(int copies = 1)
    {
        const zev::Direction directions[] = {zev::DIRECTION_RIGHT, zev::DIRECTION_LEFT, zev::DIRECTION_UP,
                                             zev::DIRECTION_DOWN};
        for (int i = 0; i < windStreams * copies; ++i) {
            winds.push_back(std::make_unique<zev::ParticleSystemWind>(
                directions[i % 4], sf::Vector2f(0, 0), sf::Vector2f(viewWidth, viewHeight), 30.0f + 5.0f * (i % 10)));
        }
        for (int i = 0; i < smokeTrails * copies; ++i) {
            auto smoke = std::make_unique<zev::ParticleSystemSmoke>();
            smoke->layer = zev::Screen::worldLayer;
            smoke->origin = sf::Vector2f(40.0f * (i % smokeTrails) + 20.0f, 150.0f - 10.0f * (i / smokeTrails));
            smoke->emit();
            smokes.push_back(std::move(smoke));
        }
        for (int i = 0; i < splashes * copies; ++i) {
            bursts.push_back(newSplash());
        }
    }

    // Every system updated and its particles moved and drawn.
    void frame()
    {
        for (auto& wind : winds) {
            wind->update();
            wind->updateAndDrawParticles();
        }
        for (auto& smoke : smokes) {
            smoke->origin.x += 1.0f;
            if (smoke->origin.x > viewWidth) {
                smoke->origin.x = 0.0f;
            }
            smoke->update();
            smoke->updateAndDrawParticles();
        }
        for (auto& splash : bursts) {
            if (!splash->update()) {
                splash = newSplash();
            }
            splash->updateAndDrawParticles();
        }
    }

    size_t live() const
    {
        size_t count = 0;
        for (const auto& wind : winds) {
            count += wind->particles.size();
        }
        for (const auto& smoke : smokes) {
            count += smoke->particles.size();
        }
        for (const auto& splash : bursts) {
            count += splash->particles.size();
        }
        return count;
    }

    // The drawing is done only once the layers have rendered it.
    static void flushLayers()
    {
        for (int layer = zev::Screen::firstWorldLayer; layer <= zev::Screen::lastWorldLayer; ++layer) {
            zev::screen->getLayer(layer)->display();
            glFinish();
        }
    }

private:
    // A dying character's splash somewhere in the view.
    static std::unique_ptr<zev::ParticleSystemSplash> newSplash()
    {
        auto splash = std::make_unique<zev::ParticleSystemSplash>(2.0f);
        splash->layer = zev::Screen::waterLayer;
        splash->origin = sf::Vector2f(zev::randomFloat(0, viewWidth), zev::randomFloat(0, viewHeight));
        splash->direction = sf::Vector2f(0.0f, -1.0f);
        splash->spread = zev::pi;
        splash->lifetime = 0.06f;
        splash->speed = 300.0f;
        splash->burst(16);
        return splash;
    }

    std::vector<std::unique_ptr<zev::ParticleSystemWind>> winds;
    std::vector<std::unique_ptr<zev::ParticleSystemSmoke>> smokes;
    std::vector<std::unique_ptr<zev::ParticleSystemSplash>> bursts;
};

} // namespace bench
