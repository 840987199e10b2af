#include "core/app/Application.h"
#include "core/app/FolderLock.h"
#include "core/app/Log.h"
#include "core/app/StopSignals.h"
#include "core/app/Version.h"
#include "core/util/Utility.h"
#include "game/GamePopup.h"
#include "game/GameStates.h"
#include "game/LeakReports.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

std::string unlockedMessage(int error)
{
    char text[256];
    std::snprintf(text, sizeof(text), "Cannot lock the folder (%s): starting without the check for another copy",
                  std::strerror(error));
    return text;
}

} // namespace

int main()
{
    // Before the application opens any file: a second copy in this folder
    // leaves every file as it is.
    const zev::FolderLock lock;
    if (lock.heldElsewhere()) {
        std::fprintf(stderr, "Another copy of %s is already running in this folder.\n", zev::gameTitle);
        return 1;
    }
    // Some network file systems lock nothing: the game goes on, and says so
    // at once and again in its log.
    const std::string unlocked = lock.taken() ? std::string() : unlockedMessage(lock.error());
    if (!unlocked.empty()) {
        std::fprintf(stderr, "%s\n", unlocked.c_str());
    }
    // Before the long start-up: a logout meanwhile still ends in the shut-down.
    zev::StopSignals::install();
    zev::Application::stateTable = zev::gameStates;
    zev::Application::createPopup = zev::gamePopup;
    zev::application = new zev::Application();
    // The window and its driver are there now.
    zev::keepLibrariesForLeakReports();
    if (!unlocked.empty()) {
        zev::logger->write(zev::LOG_WARN, "%s", unlocked.c_str());
    }
    // Seeded only now: the star field built inside the application draws the
    // same stars at every start.
    zev::seedRandom(static_cast<unsigned>(std::time(nullptr)));
    while (zev::application->isOpen()) {
        zev::application->frame();
    }
    delete zev::application;
    return 0;
}
