// How much of a core the main loop takes while its window has no focus: such
// frames display nothing, so only the loop's own rest paces them. A timed
// run that prints its figures; it needs a display.
//
// Usage: UnfocusedLoopBenchmark [seconds per case, default 3]
// The game starts on the repository's data in a scratch working directory,
// a second window takes the focus, and the loop runs once with the
// frame-rate limit of the settings and once with the limit off.
#include "core/app/Application.h"
#include "core/app/Settings.h"
#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Window.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs unfocused frames for `seconds` of wall time; prints frames per second
// and the share of one core the process used.
void measure(const char* label, double seconds)
{
    int frames = 0;
    const double cpuStart = processSeconds();
    const auto start = std::chrono::steady_clock::now();
    double wall = 0;
    while (wall < seconds) {
        zev::application->frame();
        ++frames;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double cpu = processSeconds() - cpuStart;
    std::printf("%-28s %6d frames in %.2f s: %7.1f frames/s, CPU %5.1f %% of a core\n", label, frames, wall,
                frames / wall, 100.0 * cpu / wall);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "UnfocusedLoopBenchmark: needs an X display\n");
        return 1;
    }
    const fs::path scratch = fs::temp_directory_path() / ("orbisca-unfocused-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::create_directory_symlink(fs::path(ORBISCA_SOURCE_DIR) / "data", scratch / "data");
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);

    zev::application = new zev::Application();
    zev::application->frame();
    sf::Window thief(sf::VideoMode(64, 48), "focus");
    thief.requestFocus();
    for (int i = 0; i < 10 && zev::application->getWindow()->hasFocus(); ++i) {
        sf::sleep(sf::milliseconds(20));
    }
    if (zev::application->getWindow()->hasFocus()) {
        std::fprintf(stderr, "UnfocusedLoopBenchmark: the game's window kept the focus\n");
    } else {
        std::printf("Frame-rate limit of the settings: %u\n", zev::settings->frameRate());
        measure("unfocused, limit on", seconds);
        zev::json_object_set_branch(zev::dataStore->data, "Settings.Window.FrameRate", json_integer(0));
        measure("unfocused, limit off (60)", seconds);
    }
    delete zev::application;
    zev::application = nullptr;
    fs::current_path(previous);
    fs::remove_all(scratch);
    return 0;
}
