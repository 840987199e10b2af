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

// The working directory moved to `folder` while it lives.
class InFolder {
public:
    explicit InFolder(const std::string& folder)
        : previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(previous); }

private:
    fs::path previous;
};

class PlayerFilesTest : public test::SaveGameFixture {
protected:
    // A campaign started and saved once: one death, a Snake score of 5. No
    // map is loaded: the saves are what counts here.
    void playOnce()
    {
        startGame(false);
        progress->newGame(DIFFICULTY_EASY);
        progress->addDeath();
        records->submitScore(ARCADE_SNAKE, 5);
        stopGame();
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
         "Checksum file cannot be used, save and records are left alone this run: 'checksum.json' (Is a directory)", true },
        {"save.json unreadable",      false,
         "File cannot be read and is left alone this run: 'save.json' (Permission denied)",                          false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        removePlayersFiles();
        playOnce();
        const std::string saveText = test::readFile("save.json");
        const std::string recordsText = test::readFile("records.json");
        const std::string sumsText = test::readFile("checksum.json");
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
        EXPECT_EQ(test::readFile("save.json"), saveText);
        EXPECT_EQ(test::readFile("records.json") == recordsText, c.recordsHeld);
        EXPECT_EQ(countLines("ERR", c.line), 1);
        EXPECT_EQ(errorLines(), 1);

        if (c.sumsDirectory) {
            fs::remove("checksum.json");
            fs::rename("sums", "checksum.json");
        }
        EXPECT_EQ(test::readFile("checksum.json") == sumsText, c.recordsHeld);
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
    const fs::path data = fs::absolute("data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::SmallDisk disk("disk", 256 * 1024);
        if (c.fault == FullDisk && !disk.mounted()) {
            std::printf("no tmpfs can be mounted here: the full disk is not tried\n");
            continue;
        }
        fs::create_directory_symlink(data, "disk/data");
        InFolder inDisk("disk");
        services.rebuild(test::SERVICE_LOG);
        playOnce();

        startGame(false);
        {
            std::unique_ptr<test::FileMode> readOnly;
            std::unique_ptr<test::FilePermissionsApply> asAPlayer;
            if (c.fault == FullDisk) {
                disk.fill();
            } else {
                readOnly = std::make_unique<test::FileMode>(".", 0555);
                asAPlayer = std::make_unique<test::FilePermissionsApply>();
            }
            progress->addDeath();
            progress->addDeath();
            records->submitScore(ARCADE_SNAKE, 7);
            records->submitScore(ARCADE_SNAKE, 9);
            stopGame();
            disk.empty();
        }
        for (const char* file : {"save.json", "records.json", "settings.json"}) {
            EXPECT_EQ(countLines("ERR", std::string("Error writing file: '") + file + "' (" + c.reason + ")"), 1)
                << file;
        }
        EXPECT_EQ(errorLines(), 3);

        startGame(false);
        EXPECT_EQ(savedDeaths(), 1);
        EXPECT_EQ(records->highScore(ARCADE_SNAKE), 5);
        stopGame();
        EXPECT_EQ(errorLines(), 3);
    }
}
