#include "core/app/Application.h"
#include "core/app/FolderLock.h"
#include "core/app/Version.h"
#include "core/util/Utility.h"
#include "game/GamePopup.h"
#include "game/GameStates.h"

#include <cstdio>
#include <cstring>
#include <ctime>

int main()
{
    // Before the application opens any file: a second copy in this folder
    // leaves every file as it is.
    const zev::FolderLock lock;
    if (lock.heldElsewhere()) {
        std::fprintf(stderr, "Another copy of %s is already running in this folder.\n", zev::gameTitle);
        return 1;
    }
    if (!lock.taken()) {
        std::fprintf(stderr, "Cannot lock '%s' (%s): starting without the check for another copy.\n",
                     zev::FolderLock::fileName, std::strerror(lock.error()));
    }
    zev::Application::stateTable = zev::gameStates;
    zev::Application::createPopup = zev::gamePopup;
    zev::application = new zev::Application();
    // Seeded only now: the star field built inside the application draws the
    // same stars at every start.
    zev::seedRandom(static_cast<unsigned>(std::time(nullptr)));
    while (zev::application->isOpen()) {
        zev::application->frame();
    }
    delete zev::application;
    return 0;
}
