#include "core/app/Application.h"
#include "core/util/Utility.h"
#include "game/GamePopup.h"
#include "game/GameStates.h"

#include <ctime>

int main()
{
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
