// The particles of a busy level, updated and drawn for one frame: ten wind
// streams over the whole view, smoke trails and splashes, about 2000 live
// particles in all. The floor is the same number of bare shape draws into the
// same layers. Targets: at most 3 ms per frame and at most 1.5 times the floor.
//
// Usage: ParticleBenchmark [benchmark flags]; build it in Release and run it
// with a display (Xvfb will do).
#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/util/Utility.h"
#include "world/effects/ParticleSystemSmoke.h"
#include "world/effects/ParticleSystemSplash.h"
#include "world/effects/ParticleSystemWind.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr float viewWidth = 384.0f;
constexpr float viewHeight = 288.0f;
constexpr int windStreams = 10;
constexpr int smokeTrails = 8;
constexpr int splashes = 10;
constexpr int64_t frameMicroseconds = 16667;
constexpr float pi = 3.14159265f;
constexpr size_t floorDraws = 2000;

double particleMs = 0;
double floorMs = 0;
double liveParticles = 0;

// A dying character's splash somewhere in the view.
std::unique_ptr<zev::ParticleSystemSplash> newSplash()
{
    auto splash = std::make_unique<zev::ParticleSystemSplash>(2.0f);
    splash->layer = zev::Screen::waterLayer;
    splash->origin = sf::Vector2f(zev::randomFloat(0, viewWidth), zev::randomFloat(0, viewHeight));
    splash->direction = sf::Vector2f(0.0f, -1.0f);
    splash->spread = pi;
    splash->lifetime = 0.06f;
    splash->speed = 300.0f;
    splash->burst(16);
    return splash;
}

// What a level holds at a busy moment, and one frame of it as the map runs it.
class BusyLevel {
public:
    BusyLevel()
    {
        const zev::Direction directions[] = {zev::DIRECTION_RIGHT, zev::DIRECTION_LEFT, zev::DIRECTION_UP,
                                             zev::DIRECTION_DOWN};
        for (int i = 0; i < windStreams; ++i) {
            winds.push_back(std::make_unique<zev::ParticleSystemWind>(
                directions[i % 4], sf::Vector2f(0, 0), sf::Vector2f(viewWidth, viewHeight), 30.0f + 5.0f * i));
        }
        for (int i = 0; i < smokeTrails; ++i) {
            auto smoke = std::make_unique<zev::ParticleSystemSmoke>();
            smoke->layer = zev::Screen::worldLayer;
            smoke->origin = sf::Vector2f(40.0f * i + 20.0f, 150.0f);
            smoke->emit();
            smokes.push_back(std::move(smoke));
        }
        for (int i = 0; i < splashes; ++i) {
            bursts.push_back(newSplash());
        }
        // Past the first frames, so the smoke trails are at their full length.
        for (int i = 0; i < 30; ++i) {
            frame();
        }
    }

    void frame()
    {
        zev::frameTimer->advance(frameMicroseconds);
        zev::screen->clear();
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
        flushLayers();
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
    std::vector<std::unique_ptr<zev::ParticleSystemWind>> winds;
    std::vector<std::unique_ptr<zev::ParticleSystemSmoke>> smokes;
    std::vector<std::unique_ptr<zev::ParticleSystemSplash>> bursts;
};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ParticleFrame(benchmark::State& state)
{
    zev::seedRandom(1);
    BusyLevel level;
    double total = 0;
    size_t counted = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.frame();
        total += millisecondsSince(start);
        counted += level.live();
    }
    particleMs = total / static_cast<double>(state.iterations());
    liveParticles = static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.counters["particles"] = liveParticles;
}

// As many plain 1-pixel squares, each re-placed and drawn on its own.
void BareShapes(benchmark::State& state)
{
    sf::RectangleShape shape(sf::Vector2f(1.0f, 1.0f));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        zev::screen->clear();
        for (size_t i = 0; i < floorDraws; ++i) {
            shape.setPosition(static_cast<float>(i % 384), static_cast<float>(i / 384 * 8));
            zev::screen->draw(shape, zev::Screen::waterLayer, zev::SHADING_PLAIN);
        }
        BusyLevel::flushLayers();
        total += millisecondsSince(start);
    }
    floorMs = total / static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(floorDraws);
}

BENCHMARK(ParticleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareShapes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "ParticleBenchmark: needs an X display\n");
        return 1;
    }
    zev::logger = new zev::Log(zev::LOG_ERR + 1);
    zev::frameTimer = new zev::FrameTimer();
    zev::screen = new zev::Screen();
    for (int layer = zev::Screen::firstWorldLayer; layer <= zev::Screen::lastWorldLayer; ++layer) {
        zev::screen->createLayer(layer, static_cast<int>(viewWidth), static_cast<int>(viewHeight), false);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("Particles: %.0f live, %.3f ms per frame (target at most 3)\n", liveParticles, particleMs);
    std::printf("Floor: %zu bare shape draws, %.3f ms per frame; ratio %.2f (target at most 1.5)\n", floorDraws,
                floorMs, floorMs > 0 ? particleMs / floorMs : 0.0);

    delete zev::screen;
    delete zev::frameTimer;
    delete zev::logger;
    return 0;
}
