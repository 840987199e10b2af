// The player's files (settings.json, save.json, records.json and their sums)
// as a start of the game meets them on a player's machine: edited, linked,
// unreadable, or on a disk that cannot take them.
#include "support/PlayerFiles.h"

#include "core/progress/ArcadeIds.h"
#include "core/util/Utility.h"
#include "support/SaveGameFixture.h"

#include <unistd.h>

#include <filesystem>
#include <sys/stat.h>
#include <vector>

using namespace zev;

namespace fs = std::filesystem;

namespace {

class PlayerFilesTest : public test::SaveGameFixture {
protected:
    // A campaign started and saved once: one death, a Snake score of 5. No
    // map is loaded: the saves are what counts here.
    void playOnce()
    {
        startGame(false);
        playALittle();
        stopGame();
    }

    // The files a first game leaves, as their texts.
    struct Played {
        std::string save;
        std::string records;
        std::string sums;
    };
    Played playFromScratch()
    {
        removePlayersFiles();
        playOnce();
        return {test::readFile("save.json"), test::readFile("records.json"), test::readFile("checksum.json")};
    }

    static void playALittle()
    {
        progress->newGame(DIFFICULTY_EASY);
        progress->addDeath();
        records->submitScore(ARCADE_SNAKE, 5);
    }

    // The small campaign's records name media it does not bring, and the store
    // is not running: those warnings come with every start, so errors are
    // counted, and warnings one by one.
    static int errorLines() { return test::countInLog("[ ERR  ]"); }

    static int savedDeaths() { return static_cast<int>(json_integer_value(tree("Data.Game.Cache.Stats.Deaths"))); }

    static void removePlayersFiles()
    {
        for (const auto& entry : fs::directory_iterator(".")) {
            const std::string name = entry.path().filename().string();
            if (name != "data" && name != "log.txt") {
                fs::remove_all(entry.path());
            }
        }
    }

    static bool isPlainFile(const char* path)
    {
        struct stat info;
        return lstat(path, &info) == 0 && S_ISREG(info.st_mode);
    }
};

} // namespace

// Texts beginning with "@" or "~" in the player's files are values like any
// other: the schema takes a string where it wants one and refuses it where
// it wants an object, and nothing outside the files is read.
TEST_F(PlayerFilesTest, DirectivesInThePlayersFilesStayTexts)
{
    test::writeFile("outside/win.json", R"({"Width": 1234})");
    test::writeFile("settings.json",
                    R"({"Window": "@include outside/win.json", "Game": {"Theme": "@silent ~save.json"}})");
    test::writeGuardedFile("save.json", R"({"Current": {"Map": "@dir outside"}, "Stats": "@recursive ../../.."})");
    test::writeGuardedFile("records.json",
                           R"({"Highscore": "@include outside/win.json", "Time": {"Easy": "~records.json"}})");

    startGame(false);
    EXPECT_EQ(json_integer_value(tree("Settings.Window.Width")), 800);
    EXPECT_STREQ(json_string_value(tree("Settings.Game.Theme")), "Midnight");
    EXPECT_STREQ(json_string_value(tree("Data.Game.Cache.Current.Map")), "@dir outside");
    EXPECT_EQ(savedDeaths(), 0);
    EXPECT_EQ(records->highScore(ARCADE_SNAKE), 0);
    EXPECT_EQ(records->bestTime("Easy"), 0.0f);
    const char* const refusals[][2] = {
        {"ERR",  "Value 'Window' should be object"                      },
        {"ERR",  "Value 'Theme' has wrong symbols: '@silent ~save.json'"},
        {"ERR",  "Value 'Stats' should be object"                       },
        {"ERR",  "Value 'Highscore' should be object"                   },
        {"WARN", "Value 'Easy' must be a real number"                   },
    };
    for (const auto& line : refusals) {
        EXPECT_EQ(countLines(line[0], line[1]), 1) << line[1];
    }
    EXPECT_EQ(errorLines(), 4);
    stopGame();
    EXPECT_EQ(test::readFile("settings.json").find("1234"), std::string::npos);
}

// Whatever a link at a temporary name points to is never written: the link
// goes, the file takes its place, and the link's target stays as it was.
TEST_F(PlayerFilesTest, LinksAtTheTemporaryNamesAreNeverWrittenThrough)
{
    const struct {
        const char* link;
        bool dangling;
    } cases[] = {
        {"save.json.tmp",         false},
        {"records.json.tmp",      false},
        {"checksum.json.tmp",     false},
        {"settings.json.tmp",     false},
        {"save.json.refused.tmp", false},
        {"save.json.tmp",         true },
    };
    const fs::path victim = fs::absolute("outside/victim.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.dangling ? " (dangling)" : ""));
        removePlayersFiles();
        services.rebuild(test::SERVICE_LOG);
        if (!c.dangling) {
            test::writeFile(victim.string(), "precious");
        }
        // A save without its sum is refused and kept at start-up.
        test::writeFile("save.json", "{\"Edited\": true}");
        fs::create_symlink(victim, c.link);

        playOnce();
        EXPECT_EQ(fileExists(victim.string().c_str()), !c.dangling);
        if (!c.dangling) {
            EXPECT_EQ(test::readFile(victim.string()), "precious");
        }
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(c.link)));
        for (const char* file : {"save.json", "records.json", "checksum.json", "settings.json", "save.json.refused"}) {
            EXPECT_TRUE(isPlainFile(file)) << file;
        }
        EXPECT_EQ(test::readFile("save.json.refused"), "{\"Edited\": true}");
        EXPECT_EQ(countLines("WARN", "Refused 'save.json' (no checksum), its bytes are kept in 'save.json.refused'"),
                  1);
        EXPECT_EQ(errorLines(), 0);
        startGame(false);
        EXPECT_EQ(savedDeaths(), 1);
        stopGame();
    }
}

// A save or records file that cannot be read, or that has no usable sum,
// is neither loaded nor written over, and comes back when it is readable.
TEST_F(PlayerFilesTest, HeldFilesAreNeitherLoadedNorWritten)
{
    const struct {
        const char* label;
        bool sumsDirectory;
        const char* line;
        bool recordsHeld;
    } cases[] = {
        {"checksum.json a directory", true,
         "Checksum file cannot be used, save and records are left alone this run: 'checksum.json' (not a regular file)", true },
        {"save.json unreadable",      false,
         "File cannot be read and is left alone this run: 'save.json' (Permission denied)",                              false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Played played = playFromScratch();
        services.rebuild(test::SERVICE_LOG);
        if (c.sumsDirectory) {
            fs::rename("checksum.json", "sums");
            fs::create_directory("checksum.json");
        }
        {
            test::FileMode unreadable("save.json", c.sumsDirectory ? 0644 : 0);
            test::FilePermissionsApply asAPlayer;
            startGame(false);
            EXPECT_TRUE(progress->isDefaultCache());
            EXPECT_EQ(records->highScore(ARCADE_SNAKE), c.recordsHeld ? 0 : 5);
            progress->newGame(DIFFICULTY_HARD);
            progress->addDeath();
            records->submitScore(ARCADE_SNAKE, 7);
            stopGame();
        }
        EXPECT_EQ(test::readFile("save.json"), played.save);
        EXPECT_EQ(test::readFile("records.json") == played.records, c.recordsHeld);
        EXPECT_EQ(countLines("ERR", c.line), 1);
        EXPECT_EQ(errorLines(), 1);

        if (c.sumsDirectory) {
            fs::remove("checksum.json");
            fs::rename("sums", "checksum.json");
        }
        EXPECT_EQ(test::readFile("checksum.json") == played.sums, c.recordsHeld);
        startGame(false);
        EXPECT_FALSE(progress->isDefaultCache());
        EXPECT_EQ(savedDeaths(), 1);
        EXPECT_EQ(records->highScore(ARCADE_SNAKE), c.recordsHeld ? 5 : 7);
        stopGame();
        EXPECT_EQ(errorLines(), 1);
    }
}

// Saves that fail say so once per file, with the system's reason; the last
// good save is still there at the next start.
TEST_F(PlayerFilesTest, FailedWritesAreReportedOnceAndTheLastSaveStays)
{
    enum Fault { FullDisk, ReadOnlyFolder };
    const struct {
        const char* label;
        Fault fault;
        const char* reason;
    } cases[] = {
        {"full disk",        FullDisk,       "No space left on device"},
        {"read-only folder", ReadOnlyFolder, "Permission denied"      },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        removePlayersFiles();
        services.rebuild(test::SERVICE_LOG);
        playOnce();

        startGame(false);
        {
            std::unique_ptr<test::FullDisk> full;
            std::unique_ptr<test::FileMode> readOnly;
            std::unique_ptr<test::FilePermissionsApply> asAPlayer;
            if (c.fault == FullDisk) {
                full = std::make_unique<test::FullDisk>();
            } else {
                readOnly = std::make_unique<test::FileMode>(".", 0555);
                asAPlayer = std::make_unique<test::FilePermissionsApply>();
            }
            progress->addDeath();
            progress->addDeath();
            records->submitScore(ARCADE_SNAKE, 7);
            records->submitScore(ARCADE_SNAKE, 9);
            stopGame();
        }
        for (const char* file : {"save.json", "records.json", "settings.json"}) {
            EXPECT_EQ(countLines("ERR", std::string("Error writing file: '") + file + "' (" + c.reason + ")"), 1)
                << file;
        }
        EXPECT_EQ(errorLines(), 3);
        EXPECT_FALSE(fileExists("save.json.tmp"));

        startGame(false);
        EXPECT_EQ(savedDeaths(), 1);
        EXPECT_EQ(records->highScore(ARCADE_SNAKE), 5);
        stopGame();
        EXPECT_EQ(errorLines(), 3);
    }
}

// A checksum.json that is no object of sums is kept, then counts as missing:
// the files it guarded are refused and kept like any file without its sum,
// and the game saves again from that run on. A sum that is right still counts.
TEST_F(PlayerFilesTest, SumsOfNoUseAreKeptAndTheGameSavesAgain)
{
    const struct {
        const char* label;
        const char* sums; // null: the right sums, save.json's held as a text
        const char* why;
    } cases[] = {
        {"cut short",                 "{\"save.json\": 12", "not valid JSON"},
        {"empty",                     "",                   "not valid JSON"},
        {"garbage",                   "\x01 garbage \xff",  "not valid JSON"},
        {"a text",                    "\"save.json\"",      "not valid JSON"},
        {"an array",                  "[12, 34]",           "not an object" },
        {"a save sum held as a text", nullptr,              nullptr         },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Played played = playFromScratch();
        std::string sums = c.sums != nullptr ? c.sums : "";
        if (c.sums == nullptr) {
            json_t* right = json_load_file("checksum.json", 0, nullptr);
            const json_int_t saveSum = json_integer_value(json_object_get(right, "save.json"));
            json_object_set_new(right, "save.json", json_string(std::to_string(saveSum).c_str()));
            char* text = json_dumps(right, JSON_SORT_KEYS);
            sums = text;
            std::free(text);
            json_decref(right);
        }
        test::writeFile("checksum.json", sums);
        const bool recordsRefused = c.why != nullptr;
        services.rebuild(test::SERVICE_LOG);

        startGame(false);
        EXPECT_TRUE(progress->isDefaultCache());
        EXPECT_EQ(records->highScore(ARCADE_SNAKE), recordsRefused ? 0 : 5);
        progress->newGame(DIFFICULTY_HARD);
        progress->addDeath();
        progress->addDeath();
        records->submitScore(ARCADE_SNAKE, 7);
        stopGame();

        EXPECT_EQ(fileExists("checksum.json.refused"), c.why != nullptr);
        if (c.why != nullptr) {
            EXPECT_EQ(test::readFile("checksum.json.refused"), sums);
            EXPECT_EQ(countLines("WARN",
                                 std::string("Refused 'checksum.json' (") + c.why +
                                     "), its bytes are kept in 'checksum.json.refused'"),
                      1);
        }
        EXPECT_EQ(test::readFile("save.json.refused"), played.save);
        EXPECT_EQ(countLines("WARN", "Refused 'save.json' (no checksum), its bytes are kept in 'save.json.refused'"),
                  1);
        EXPECT_EQ(fileExists("records.json.refused"), recordsRefused);
        if (recordsRefused) {
            EXPECT_EQ(test::readFile("records.json.refused"), played.records);
        }
        EXPECT_EQ(errorLines(), 0);

        startGame(false);
        EXPECT_FALSE(progress->isDefaultCache());
        EXPECT_EQ(savedDeaths(), 2);
        EXPECT_EQ(records->highScore(ARCADE_SNAKE), 7);
        stopGame();
        EXPECT_EQ(errorLines(), 0);
    }
}

// A player's file that does not parse is kept, byte for byte, before the
// game writes over it; where no copy can be made, nothing writes over it in
// that run, and the other files are saved as ever.
TEST_F(PlayerFilesTest, FilesThatDoNotParseAreKeptBeforeTheyAreWrittenOver)
{
    const char* const texts[] = {"{\"Audio\": {\"Sound\": 2", "", "\x01 not JSON \xff", "[1, 2]"};
    for (const bool room : {true, false}) {
        for (const std::string file : {"settings.json", "save.json", "records.json"}) {
            for (const std::string text : texts) {
                SCOPED_TRACE(file + " holding '" + text + (room ? "'" : "', no room for a copy"));
                removePlayersFiles();
                if (file == "settings.json") {
                    test::writeFile(file, text);
                } else {
                    test::writeGuardedFile(file, text);
                }
                const std::string copy = file + ".refused";
                if (!room) {
                    fs::create_directory(copy + ".tmp");
                }
                services.rebuild(test::SERVICE_LOG);

                startGame(false);
                EXPECT_TRUE(progress->isDefaultCache());
                EXPECT_EQ(records->highScore(ARCADE_SNAKE), 0);
                playALittle();
                stopGame();

                json_error_t error;
                json_t* parsed = json_loadb(text.data(), text.size(), 0, &error);
                const std::string path = "./" + file;
                EXPECT_EQ(countLines("ERR",
                                     parsed != nullptr ? "File has invalid format: '" + path + "'"
                                                       : "Error loading file: '" + path + "' (" + error.text + ")"),
                          1);
                const std::string why = parsed != nullptr ? "not an object" : "not valid JSON";
                json_decref(parsed);
                const std::string kept = "Refused '" + file + "' (" + why + "), its bytes are kept in '" + copy + "'";
                EXPECT_EQ(countLines("WARN", kept), room ? 1 : 0);
                EXPECT_EQ(fileExists(copy.c_str()), room);
                if (room) {
                    EXPECT_EQ(test::readFile(copy), text);
                    json_t* written = json_load_file(file.c_str(), 0, nullptr);
                    EXPECT_TRUE(json_is_object(written));
                    json_decref(written);
                    EXPECT_EQ(errorLines(), 1);
                } else {
                    EXPECT_EQ(test::readFile(file), text);
                    EXPECT_EQ(countLines("ERR", "Error writing file: '" + copy + "' (Is a directory)"), 1);
                    EXPECT_EQ(errorLines(), 2);
                }

                // What was not held was saved.
                startGame(false);
                EXPECT_EQ(savedDeaths(), file == "save.json" && !room ? 0 : 1);
                EXPECT_EQ(records->highScore(ARCADE_SNAKE), file == "records.json" && !room ? 0 : 5);
                stopGame();
            }
        }
    }
}
