#include "core/Application.h"

#include <cstdlib>
#include <ctime>

int main()
{
    zev::application = new zev::Application();
    // Seeded only now: the star field built inside the application draws the
    // same stars at every start.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    while (zev::application->isOpen()) {
        zev::application->frame();
    }
    delete zev::application;
    return 0;
}
