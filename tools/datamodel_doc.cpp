// Writes misc/docs/datamodel.html from the datamodel under data/dm.
// Usage: datamodel_doc [directory]; the directory (default: the working
// directory) holds data/dm and misc/docs/style.css. It may run beside a game
// or the player's files: it writes nothing but the page, its messages go to
// the console alone, and the player's files it reads are only read.
#include "core/app/Log.h"
#include "core/data/DataStore.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc > 1 && chdir(argv[1]) != 0) {
        std::fprintf(stderr, "datamodel_doc: cannot enter '%s'\n", argv[1]);
        return 1;
    }
    zev::logger = new zev::Log(zev::LOG_INFO, zev::Log::Output::consoleOnly);
    zev::dataStore = new zev::DataStore();
    zev::DataStore::writeDocumentation(zev::dataStore->model, "misc/docs/datamodel.html");
    delete zev::dataStore;
    delete zev::logger;
    return 0;
}
