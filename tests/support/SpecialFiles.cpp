/*
 * Places files that are not regular (a named pipe, a symlink to a device, a folder) at a path, so
 * tests can check how the code under test rejects them. finishesWithin runs code under a watchdog
 * thread. If the code overruns the bound, the watchdog repeatedly unblocks readers stuck on pipes,
 * and it ends the process after a second bound.
 */
#include "support/SpecialFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace zev::test {

namespace {

void makePipe(const std::string& path)
{
    // Errors are not checked; the mode is further limited by the umask.
    mkfifo(path.c_str(), 0644);
}

void makeDeviceLink(const std::string& path)
{
    // Reading through the link yields endless zero bytes.
    fs::create_symlink("/dev/zero", path);
}

void makeFolder(const std::string& path)
{
    fs::create_directory(path);
}

std::vector<std::string> pipesBelow(const fs::path& folder)
{
    std::vector<std::string> pipes;
    std::error_code error;
    // An error ends the walk quietly and returns the pipes found so far.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_fifo(error)) {
            pipes.push_back(entry->path().string());
        }
    }
    return pipes;
}

// A reader blocked in open() on a pipe wakes once a writer opens it; closed
// at once, the reader then sees an empty file.
void releaseReaders(const std::vector<std::string>& pipes)
{
    for (const std::string& pipe : pipes) {
        // With O_NONBLOCK, opening for writing fails at once when no reader is waiting, so this
        // never blocks.
        const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            close(writer);
        }
    }
}

} // namespace

const SpecialFile specialFiles[3] = {
    {"a named pipe", "not a regular file", makePipe      },
    {"a device",     "not a regular file", makeDeviceLink},
    {"a folder",     "not a regular file", makeFolder    },
};

void placeSpecialFile(const std::string& path, const SpecialFile& kind)
{
    std::error_code ignored;
    // Removes whatever is there first, folders included, ignoring errors. create_directories and
    // the makers' filesystem calls throw on failure.
    fs::remove_all(path, ignored);
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent);
    }
    kind.make(path);
}

bool finishesWithin(std::chrono::seconds bound, const std::function<void()>& run)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool late = false;
    // Listed before `run` starts, so pipes that `run` itself creates are never released.
    const std::vector<std::string> pipes = pipesBelow(fs::current_path());
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns quietly when `run` ends within the bound.
        if (finished.wait_for(lock, bound, [&] { return done; })) {
            return;
        }
        // Once set, the result is false even if releasing readers lets `run` finish.
        late = true;
        const auto giveUp = std::chrono::steady_clock::now() + bound;
        // Every 50 ms it releases readers, until `run` ends or a second bound passes. _Exit then
        // ends the process without destructors or exit handlers.
        while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            if (std::chrono::steady_clock::now() > giveUp) {
                std::fprintf(stderr, "still running %lld s after the bound: stopped\n",
                             static_cast<long long>(bound.count()));
                std::_Exit(EXIT_FAILURE);
            }
            releaseReaders(pipes);
        }
    });
    run();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // `done` is set under the lock, so the watchdog's wait cannot miss it.
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return !late;
}

} // namespace zev::test
