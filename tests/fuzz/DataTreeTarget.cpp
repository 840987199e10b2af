// The game data as the loader reads it: the fuzzed files under data/base/json
// (and "~" files in the working directory), the shipped schema in data/dm and
// the shipped media beside them, so file names in the data can be found.
#include "core/data/DataStore.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <filesystem>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace zev::fuzz {

namespace {

// Room for the whole shipped tree as one input, and for what it will grow to.
constexpr size_t mostFiles = 32;

const char* const gameDataDirectory = "data/base/json";

test::Services* services = nullptr;

void prepare()
{
    enterScratch("datatree");
    test::copyGameData(test::shippedGameData);
    std::error_code error;
    fs::remove_all(gameDataDirectory, error);
    // The schema is read once; every input then loads only the game data.
    services = new test::Services(test::only({test::SERVICE_LOG, test::SERVICE_CHECKSUM, test::SERVICE_DATA_STORE}));
}

// "~name" lands in the working directory, anything else below data/base/json.
std::string placeOf(const std::string& path)
{
    if (path[0] == '~') {
        return path.substr(1);
    }
    return std::string(gameDataDirectory) + "/" + path;
}

bool isUsable(const FuzzFile& file)
{
    if (!isSafePath(file.path) || hasUnsafeDirective(file.bytes)) {
        return false;
    }
    // A working-directory file is a plain name; the schema and the media stay.
    return file.path[0] != '~' || (file.path.find('/') == std::string::npos && file.path != "~data");
}

int run(const uint8_t* data, size_t size)
{
    const std::vector<FuzzFile> files = splitFiles(data, size, "main.json");
    if (files.size() > mostFiles) {
        return -1;
    }
    for (const FuzzFile& file : files) {
        if (!isUsable(file)) {
            return -1;
        }
    }
    clearScratch({"data"});
    std::error_code error;
    fs::remove_all(gameDataDirectory, error);
    for (const FuzzFile& file : files) {
        if (!writeFuzzFile(placeOf(file.path), file.bytes)) {
            return -1;
        }
    }
    services->rebuild(test::SERVICE_LOG);
    dataStore->reload();
    return 0;
}

void finish()
{
    delete services;
    services = nullptr;
    leaveScratch();
}

} // namespace

const FuzzTarget dataTreeTarget = {"datatree", prepare, run, finish, false};

} // namespace zev::fuzz
