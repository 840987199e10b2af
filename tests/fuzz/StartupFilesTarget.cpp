// The files of the working directory that a start of the game reads:
// save.json, records.json, checksum.json, its pending checksum.json.tmp and
// settings.json, over the shipped data. They go through the checksums, the
// loader and the services that read them, as at start-up; then the save game
// and the records are played a little, which writes them back.
#include "core/app/Settings.h"
#include "core/data/DataStore.h"
#include "core/input/InputNames.h"
#include "core/progress/ArcadeIds.h"
#include "core/progress/Checksum.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/util/JsonFile.h"
#include "core/util/Utility.h"
#include "support/ScriptedInput.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <jansson.h>

#include <algorithm>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTarget.h"

namespace zev::fuzz {

namespace {

const char* const sumsFile = "checksum.json";
const char* const pendingSumsFile = "checksum.json.tmp";
const char* const guardedFiles[] = {Progress::fileName, Records::fileName};
const char* const inputFiles[] = {Progress::fileName, Records::fileName, Settings::fileName, sumsFile, pendingSumsFile};

// A save without its sum is only ever reset, so the first input byte makes
// the sums of most inputs match the files they guard.
enum SumsChoice { SUMS_AS_GIVEN = 0, SUMS_MATCHING = 1, SUMS_MISMATCHING = 2 };

// Bits 0-1 of the first byte choose checksum.json's sums, bits 2-3 those of
// the pending file (absent unless the input brings one or asks for it).
const SumsChoice sumsChoices[4] = {SUMS_MATCHING, SUMS_MATCHING, SUMS_MISMATCHING, SUMS_AS_GIVEN};
const SumsChoice pendingChoices[4] = {SUMS_AS_GIVEN, SUMS_MATCHING, SUMS_MISMATCHING, SUMS_AS_GIVEN};

const FuzzFile* findFile(const std::vector<FuzzFile>& files, const char* path)
{
    const FuzzFile* found = nullptr;
    for (const FuzzFile& file : files) {
        if (file.path == path) {
            found = &file;
        }
    }
    return found;
}

// The given sums file, its members for the guarded files set as chosen.
void writeSums(const char* path, const FuzzFile* given, SumsChoice choice)
{
    if (choice == SUMS_AS_GIVEN) {
        if (given != nullptr) {
            writeFuzzFile(path, given->bytes);
        }
        return;
    }
    json_t* sums = given != nullptr ? json_loadb(given->bytes.data(), given->bytes.size(), 0, nullptr) : nullptr;
    if (!json_is_object(sums)) {
        json_decref(sums);
        sums = json_object();
    }
    for (const char* file : guardedFiles) {
        if (fileExists(file)) {
            const uint32_t sum = fileChecksum(file) + (choice == SUMS_MISMATCHING ? 1 : 0);
            json_object_set_new(sums, file, json_integer(sum));
        }
    }
    json_dump_file(sums, path, jsonFileFlags);
    json_decref(sums);
}

// Anything in the files themselves goes: they are read as plain JSON, so a
// directive there reads nothing else.
bool isUsable(const std::vector<FuzzFile>& files)
{
    for (const FuzzFile& file : files) {
        const bool known = std::any_of(std::begin(inputFiles), std::end(inputFiles),
                                       [&file](const char* name) { return file.path == name; });
        if (!known) {
            return false;
        }
    }
    return true;
}

void layOut(uint8_t control, const std::vector<FuzzFile>& files)
{
    clearScratch({"data"});
    for (const char* name : {Progress::fileName, Records::fileName, Settings::fileName}) {
        const FuzzFile* file = findFile(files, name);
        if (file != nullptr) {
            writeFuzzFile(name, file->bytes);
        }
    }
    writeSums(sumsFile, findFile(files, sumsFile), sumsChoices[control & 3]);
    writeSums(pendingSumsFile, findFile(files, pendingSumsFile), pendingChoices[(control >> 2) & 3]);
}

// What the checksums promise once they have looked at the files: every file
// they did not leave alone has its sum.
void expectSumsMatchDisk()
{
    for (const char* file : guardedFiles) {
        if (!fileExists(file) || checksum->isHeld(file)) {
            continue;
        }
        const json_t* sum = json_object_get(checksum->sums, file);
        if (sum == nullptr || static_cast<uint32_t>(json_integer_value(sum)) != fileChecksum(file)) {
            fuzzFailure("after start-up a guarded file and its sum differ");
        }
    }
}

void readSettings()
{
    const sf::VideoMode desktop(1920, 1080);
    settings->isFirstRun();
    settings->fullscreen();
    settings->smooth();
    settings->timer();
    settings->cutscenes();
    settings->language();
    settings->theme();
    settings->soundVolume();
    settings->musicVolume();
    settings->frameRate();
    settings->videoMode(desktop);
    settings->windowStyle();
    settings->windowPosition(desktop);
    json_decref(settings->frameRateChoices());
    for (int action = 0; action < ACTION_COUNT; ++action) {
        settings->key(action);
        settings->joystickInput(action);
    }
    settings->storeWindowSize(sf::Vector2u(1024, 768));
}

void readRecords()
{
    for (int id = 0; id < achievementCount; ++id) {
        records->isUnlocked(id);
    }
    for (int game = firstArcadeGame; game <= lastArcadeGame; ++game) {
        records->highScore(game);
        records->isBoardIdle(game);
    }
    for (const char* board : {"Easy", "Normal", "Hard"}) {
        records->bestTime(board);
    }
}

void playSaveGame()
{
    progress->isDefaultCache();
    progress->itemsTextAll();
    for (int mode = MODE_DREAM; mode <= MODE_TRAINING; ++mode) {
        json_decref(progress->levelList(mode));
        progress->menuHasNew(mode);
        progress->menuMessage(mode);
    }
    // Continue the saved game, then what a level saves.
    progress->load();
    progress->itemsTextCurrent();
    progress->checkpoint();
    progress->setFlag("PlacedMattress");
    progress->setCheckpoint(3);
    progress->pickItem(5, true);
    progress->addDeath();
    records->submitScore(ARCADE_SNAKE, 1000);
    records->submitTime("Easy", 100.0f);
}

void startAndPlay()
{
    test::ScriptedInput input;
    test::Services services(test::upTo(test::SERVICE_LANGUAGE));
    expectSumsMatchDisk();
    language->pickStoreLanguage();
    language->loadTokens();
    language->getToken("UI.Menu.Misc.Off");
    readSettings();
    readRecords();
    playSaveGame();
}

// What the game wrote itself must survive the next start untouched.
void expectNextStartKeepsSaves()
{
    std::string written[2];
    for (int i = 0; i < 2; ++i) {
        written[i] = fileExists(guardedFiles[i]) ? test::readFile(guardedFiles[i]) : "(none)";
    }
    test::Services next(test::only({test::SERVICE_LOG, test::SERVICE_CHECKSUM}));
    for (int i = 0; i < 2; ++i) {
        const std::string now = fileExists(guardedFiles[i]) ? test::readFile(guardedFiles[i]) : "(none)";
        if (now != written[i]) {
            fuzzFailure("the next start did not keep a file the game had written");
        }
    }
}

void prepare()
{
    enterScratch("startup");
    test::copyGameData(test::shippedGameData);
}

int run(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return -1;
    }
    const std::vector<FuzzFile> files = splitFiles(data + 1, size - 1, Progress::fileName);
    if (!isUsable(files)) {
        return -1;
    }
    layOut(data[0], files);
    startAndPlay();
    expectNextStartKeepsSaves();
    return 0;
}

void finish()
{
    leaveScratch();
}

} // namespace

const FuzzTarget startupFilesTarget = {"startup", prepare, run, finish, false};

} // namespace zev::fuzz
