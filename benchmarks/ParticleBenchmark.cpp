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

#include <SFML/Graphics/RectangleShape.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BusyParticles.h"

namespace {

constexpr int64_t frameMicroseconds = 16667;
constexpr size_t floorDraws = 2000;

double particleMs = 0;
double floorMs = 0;
double liveParticles = 0;

// A frame of the busy level's particles, past its first frames, so the smoke
// trails are at their full length.
class BusyLevel {
public:
    BusyLevel()
    {
        for (int i = 0; i < 30; ++i) {
            frame();
        }
    }

    void frame()
    {
        zev::frameTimer->advance(frameMicroseconds);
        zev::screen->clear();
        particles.frame();
        bench::BusyParticles::flushLayers();
    }

    size_t live() const { return particles.live(); }

private:
    bench::BusyParticles particles;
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
        bench::BusyParticles::flushLayers();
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
        zev::screen->createLayer(layer, static_cast<int>(bench::viewWidth), static_cast<int>(bench::viewHeight), false);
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
