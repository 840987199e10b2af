/*
 * Tests Checksum, which guards save.json and records.json with sums kept in checksum.json.
 * Building a Checksum checks each file against its sum. A file with a wrong or unusable sum is
 * refused: its bytes are copied to '<name>.refused' and the file is reset to "{}". A file that
 * cannot be read, or sums that cannot be used, leave the files held and unwritable for that run.
 * write stores a file and its new sum through '.tmp' files, while update and reset record what is
 * on disk.
 */
#include "core/progress/Checksum.h"

#include "core/util/Utility.h"
#include "support/LogCapture.h"
#include "support/PlayerFiles.h"

#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

using namespace zev;

namespace {

// These use the four-space indented layout that write produces, so a file written from the parsed
// text reads back byte for byte the same.
const char* const oldSave = "{\n    \"Stats\": 1\n}";
const char* const newSave = "{\n    \"Stats\": 2\n}";
// Contents for records.json wherever a test needs that file on disk.
const char* const someRecords = "{\n    \"Time\": {}\n}";

// The captured log lets each test count warnings and errors by level and text.
class ChecksumTest : public test::LogCapture {
protected:
    void TearDown() override
    {
        // Deleted before LogCapture's teardown, for tests that end with a Checksum still alive.
        delete checksum;
        checksum = nullptr;
        LogCapture::TearDown();
    }

    static json_t* parse(const std::string& text) { return json_loads(text.c_str(), 0, nullptr); }

    // Builds compact checksum.json text with sorted keys from name/sum pairs, as the sums file a
    // cut-off write would leave behind.
    static std::string sumsText(std::initializer_list<std::pair<const char*, uint32_t>> members)
    {
        json_t* sums = json_object();
        for (const auto& member : members) {
            json_object_set_new(sums, member.first, json_integer(member.second));
        }
        char* text = json_dumps(sums, JSON_SORT_KEYS);
        std::string result = text;
        free(text);
        json_decref(sums);
        return result;
    }

    // Takes the sum of a text through a throwaway file, because fileChecksum reads from disk.
    static uint32_t sumOf(const std::string& text)
    {
        test::writeFile("sum-probe", text);
        const uint32_t sum = fileChecksum("sum-probe");
        std::remove("sum-probe");
        return sum;
    }

    // Every guarded file on disk has its right sum in checksum.json.
    static void expectSumsMatchDisk()
    {
        // Files not on disk are skipped. For an existing file, a missing entry reads as 0 and
        // fails unless its sum happens to be 0.
        json_t* sums = json_load_file("checksum.json", 0, nullptr);
        for (const char* file : {"save.json", "records.json"}) {
            if (fileExists(file)) {
                EXPECT_EQ(json_integer_value(json_object_get(sums, file)), fileChecksum(file)) << file;
            }
        }
        json_decref(sums);
    }
};

TEST_F(ChecksumTest, SumsAreFixedAndFollowEveryByteInOrder)
{
    test::writeFile("empty", "");
    test::writeFile("braces", "{}");
    // A missing file sums to 0, unlike the empty file.
    EXPECT_EQ(fileChecksum("empty"), 0x0c3e5a17u);
    EXPECT_EQ(fileChecksum("braces"), 0xc1df5b0fu);
    EXPECT_EQ(fileChecksum("missing"), 0u);
    // Swapping two bytes changes the sum, so byte order counts, not just the byte total.
    EXPECT_NE(sumOf("ab"), sumOf("ba"));
    // Both sums wrap at 16 bits.
    const uint32_t big = sumOf(std::string(70000, '\xff'));
    // Only the low 16 bits are compared. 70000 × 255 = 17,850,000, plus the empty file's low half
    // 0x5a17 (23,063), gives 17,873,063, which wraps to 0xb8a7.
    EXPECT_EQ(big & 0xffff, (0x5a17u + 70000u * 255u) & 0xffff);

    // writeEmptyJson leaves exactly "{}", with no trailing newline.
    EXPECT_TRUE(writeEmptyJson("fresh.json"));
    EXPECT_EQ(test::readFile("fresh.json"), "{}");
}

TEST_F(ChecksumTest, BadFilesAtStartUp)
{
    // Each kind of checksum.json a case sets up before start-up: a good file, broken JSON, bad
    // entries, or paths that cannot be read.
    enum SumsFile {
        NoSumsFile,
        Sums,
        Cut,
        Empty,
        NotAnObject,
        Number,
        StringSum,
        SumOutOfRange,
        SumTooBigToRead,
        SumsDirectory,
        SumsUnreadable,
        CutWithNoRoomForItsCopy
    };
    // NoEntry leaves a file out of the sums, Right stores its true sum, and Wrong stores that sum
    // with bit 0 flipped.
    enum Sum { NoEntry, Right, Wrong };
    // What stands at save.json: a regular file, a directory, a named pipe, or a file whose mode is
    // set to 0 during start-up.
    enum SaveKind { Text, Directory, Pipe, Unreadable };
    // A refused file holds "{}" after, its bytes in its copy; refused sums
    // (`sumsRefusal` says why) are kept and count as missing. A file left
    // alone (`reason` given: it or the sums could not be read) is held.
    const struct {
        const char* label;
        SaveKind saveKind;
        const char* save;
        Sum saveSum;
        Sum recordsSum;
        SumsFile sumsFile;
        // A refused file ends as "{}", with its old bytes in its '.refused' copy.
        bool saveRefused;
        bool recordsRefused;
        // Why checksum.json itself was refused and copied aside; null when it was used, missing or
        // left alone.
        const char* sumsRefusal;
        // The tail of the single reason line; it is set exactly in the cases where the files are
        // held.
        const char* reason;
    } cases[] = {
        {"clean",                     Text,       oldSave,  Right,   Right,   Sums,                    false, false, nullptr,          nullptr             },
        {"edited save",               Text,       oldSave,  Wrong,   Right,   Sums,                    true,  false, nullptr,          nullptr             },
        {"records without sum",       Text,       oldSave,  Right,   NoEntry, Sums,                    false, true,  nullptr,          nullptr             },
        {"no sums file",              Text,       oldSave,  NoEntry, NoEntry, NoSumsFile,              true,  true,  nullptr,          nullptr             },
        {"sums cut short",            Text,       oldSave,  NoEntry, NoEntry, Cut,                     true,  true,  "not valid JSON", nullptr             },
        {"sums file empty",           Text,       oldSave,  NoEntry, NoEntry, Empty,                   true,  true,  "not valid JSON", nullptr             },
        {"sums file an array",        Text,       oldSave,  NoEntry, NoEntry, NotAnObject,             true,  true,  "not an object",  nullptr             },
        {"sums file a number",        Text,       oldSave,  NoEntry, NoEntry, Number,                  true,  true,  "not valid JSON", nullptr             },
        {"a sum held as a string",    Text,       oldSave,  Right,   Right,   StringSum,               true,  false, nullptr,          nullptr             },
        {"a sum out of range",        Text,       oldSave,  Right,   Right,   SumOutOfRange,           false, true,  nullptr,          nullptr             },
        {"a sum too big to read",     Text,       oldSave,  Right,   Right,   SumTooBigToRead,         true,  false, nullptr,          nullptr             },
        {"sums file a directory",     Text,       oldSave,  NoEntry, NoEntry, SumsDirectory,           false, false, nullptr,
         "not a regular file"                                                                                                                              },
        {"sums file unreadable",      Text,       oldSave,  Right,   Right,   SumsUnreadable,          false, false, nullptr,
         "Permission denied"                                                                                                                               },
        {"sums cut, no room to keep", Text,       oldSave,  NoEntry, NoEntry, CutWithNoRoomForItsCopy, false, false, nullptr,
         "not valid JSON; its copy cannot be written: Is a directory"                                                                                      },
        {"save an array",             Text,       "[1, 2]", Wrong,   Right,   Sums,                    true,  false, nullptr,          nullptr             },
        {"save empty",                Text,       "",       NoEntry, Right,   Sums,                    true,  false, nullptr,          nullptr             },
        {"save empty and edited",     Text,       "",       Wrong,   Right,   Sums,                    true,  false, nullptr,          nullptr             },
        {"save a directory",          Directory,  nullptr,  NoEntry, Right,   Sums,                    false, false, nullptr,          "not a regular file"},
        {"save a named pipe",         Pipe,       nullptr,  NoEntry, Right,   Sums,                    false, false, nullptr,          "not a regular file"},
        {"save unreadable",           Unreadable, oldSave,  Right,   Right,   Sums,                    false, false, nullptr,          "Permission denied" },
    };
    // The log's problems for a case, each "LEVEL|text".
    const std::string unusable =
        "ERR|Checksum file cannot be used, save and records are left alone this run: 'checksum.json' (";
    const std::string unreadable = "ERR|File cannot be read and is left alone this run: 'save.json' (";
    // Builds each log line a case must produce once, as "LEVEL|text". There is at most one reason
    // line. Then each refused file adds an error when its sum was wrong, and a warning saying why.
    // A Right sum that could not be used, such as a string, is reported as "no checksum".
    auto expectedLines = [&unusable, &unreadable](const auto& c) {
        std::vector<std::string> lines;
        if (c.reason != nullptr) {
            // For example, "sums file unreadable" (Text save, SumsUnreadable) yields the
            // checksum.json line ending "Permission denied)". "save a directory" (plain Sums)
            // yields the save.json line ending "not a regular file)".
            lines.push_back((c.saveKind == Text && c.sumsFile != Sums ? unusable : unreadable) + c.reason + ")");
        }
        if (c.sumsRefusal != nullptr) {
            lines.push_back(std::string("WARN|Refused 'checksum.json' (") + c.sumsRefusal +
                            "), its bytes are kept in 'checksum.json.refused'");
        }
        const std::tuple<const char*, bool, Sum> files[] = {
            {"save.json",    c.saveRefused,    c.saveSum   },
            {"records.json", c.recordsRefused, c.recordsSum},
        };
        for (const auto& [file, refused, sum] : files) {
            if (refused && sum == Wrong) {
                lines.push_back(std::string("ERR|Checksum mismatch: '") + file + "'");
            }
            if (refused) {
                lines.push_back(std::string("WARN|Refused '") + file + "' (" +
                                (sum == Wrong ? "checksum mismatch" : "no checksum") + "), its bytes are kept in '" +
                                file + ".refused'");
            }
        }
        return lines;
    };
    for (const auto& c : cases) {
        // Each case gets its own directory and a rebuilt log service, so files and line counts do
        // not carry over between cases.
        test::ScratchDir dir(std::string("checksum-") + c.label);
        services.rebuild(test::SERVICE_LOG);
        if (c.saveKind == Directory) {
            mkdir("save.json", 0755);
        } else if (c.saveKind == Pipe) {
            mkfifo("save.json", 0644);
        } else {
            test::writeFile("save.json", c.save);
        }
        test::writeFile("records.json", someRecords);
        json_t* sums = json_object();
        const std::pair<const char*, Sum> entries[] = {
            {"save.json",    c.saveSum   },
            {"records.json", c.recordsSum}
        };
        for (const auto& entry : entries) {
            if (entry.second != NoEntry) {
                const uint32_t right = fileChecksum(entry.first);
                // Flipping bit 0 guarantees a Wrong sum differs from the right one.
                json_object_set_new(sums, entry.first, json_integer(entry.second == Right ? right : right ^ 1));
            }
        }
        if (c.sumsFile == StringSum) {
            // Replaces the save's number with the same digits as a string, which the table expects
            // to be refused as "no checksum".
            json_object_set_new(sums, "save.json", json_string(std::to_string(fileChecksum("save.json")).c_str()));
        } else if (c.sumsFile == SumOutOfRange) {
            // 4294967296 is one more than uint32_t holds; records.json is then refused as "no
            // checksum".
            json_object_set_new(sums, "records.json", json_integer(json_int_t{UINT32_MAX} + 1));
        }
        if (c.sumsFile == Sums || c.sumsFile == StringSum || c.sumsFile == SumOutOfRange ||
            c.sumsFile == SumsUnreadable) {
            json_dump_file(sums, "checksum.json", 0);
        } else if (c.sumsFile == Cut || c.sumsFile == CutWithNoRoomForItsCopy) {
            test::writeFile("checksum.json", "{\"save.json\": 12");
        } else if (c.sumsFile == Empty) {
            test::writeFile("checksum.json", "");
        } else if (c.sumsFile == NotAnObject) {
            test::writeFile("checksum.json", "[3, 4]");
        } else if (c.sumsFile == Number) {
            test::writeFile("checksum.json", "12");
        } else if (c.sumsFile == SumTooBigToRead) {
            // Numbers the parser cannot hold, of both kinds.
            test::writeFile("checksum.json",
                            "{\"old.json\": 1e999, \"records.json\": " + std::to_string(fileChecksum("records.json")) +
                                ", \"save.json\": 12345678901234567890123456}");
        } else if (c.sumsFile == SumsDirectory) {
            mkdir("checksum.json", 0755);
        }
        if (c.sumsFile == CutWithNoRoomForItsCopy) {
            // A directory where the copy of the cut sums file would first be written, so keeping
            // its bytes fails and the cut file is left in place.
            mkdir("checksum.json.refused.tmp", 0755);
        }
        json_decref(sums);
        // Read before start-up so the refused copy and held sums can be compared with the original
        // bytes.
        const std::string sumsBefore = test::readFile("checksum.json");

        {
            // The modes and asAPlayer are scoped to the constructor alone; the checks below read
            // the same files again.
            test::FileMode unreadableSave("save.json", c.saveKind == Unreadable ? 0 : 0644);
            test::FileMode unreadableSums("checksum.json", c.sumsFile == SumsUnreadable ? 0 : 0644);
            test::FilePermissionsApply asAPlayer;
            checksum = new Checksum();
        }
        SCOPED_TRACE(c.label);
        // Held follows the table: a case is held exactly when it gives a reason.
        const bool held = c.reason != nullptr;
        struct stat save;
        // A directory or pipe at save.json must survive start-up as it was.
        ASSERT_EQ(lstat("save.json", &save), 0);
        EXPECT_EQ(S_ISDIR(save.st_mode), c.saveKind == Directory);
        EXPECT_EQ(S_ISFIFO(save.st_mode), c.saveKind == Pipe);
        if (c.save != nullptr) {
            EXPECT_EQ(test::readFile("save.json"), c.saveRefused ? "{}" : c.save);
        }
        EXPECT_EQ(test::readFile("records.json"), c.recordsRefused ? "{}" : someRecords);
        EXPECT_EQ(fileExists("save.json.refused"), c.saveRefused);
        EXPECT_EQ(fileExists("records.json.refused"), c.recordsRefused);
        // checksum.json is copied aside only when it was refused outright, never when it is
        // missing or unreadable.
        EXPECT_EQ(fileExists("checksum.json.refused"), c.sumsRefusal != nullptr);
        if (c.saveRefused) {
            EXPECT_EQ(test::readFile("save.json.refused"), c.save);
        }
        if (c.recordsRefused) {
            EXPECT_EQ(test::readFile("records.json.refused"), someRecords);
        }
        if (c.sumsRefusal != nullptr) {
            EXPECT_EQ(test::readFile("checksum.json.refused"), sumsBefore);
        }
        const std::vector<std::string> lines = expectedLines(c);
        // Each expected line must appear exactly once, and the total problem count must equal the
        // list's length, so no stray warning or error passes.
        for (const std::string& line : lines) {
            const size_t bar = line.find('|');
            EXPECT_EQ(countLines(line.substr(0, bar), line.substr(bar + 1)), 1) << line;
        }
        EXPECT_EQ(problemLines(), static_cast<int>(lines.size()));

        // A held file is not this run's to write; nor are its sums.
        EXPECT_EQ(checksum->isHeld("save.json"), held);
        json_t* next = parse(newSave);
        // write succeeds only for a file that is not held. When held, neither the save nor
        // checksum.json changes, and nothing more is logged.
        EXPECT_EQ(checksum->write("save.json", next), !held);
        json_decref(next);
        if (held) {
            if (c.save != nullptr) {
                EXPECT_EQ(test::readFile("save.json"), c.save);
            }
            EXPECT_EQ(test::readFile("checksum.json"), sumsBefore);
            EXPECT_EQ(problemLines(), static_cast<int>(lines.size())) << "said once, at start-up";
        } else {
            // When not held, the new save and its recorded sum must agree on disk.
            expectSumsMatchDisk();
        }
        delete checksum;
        checksum = nullptr;
    }
}

// Refused bytes are kept before the reset writes over them; a copy already
// holding them is left alone, other bytes replace it, and a copy that cannot
// be made leaves the file as it is.
TEST_F(ChecksumTest, RefusedBytesAreKeptBeforeTheReset)
{
    struct stat first;
    struct stat again;
    test::writeFile("save.json", oldSave);
    // With no checksum.json the save has no sum and is refused; the inode of its first copy is
    // noted.
    delete new Checksum();
    ASSERT_EQ(stat("save.json.refused", &first), 0);

    test::writeFile("save.json", oldSave);
    test::writeFile("checksum.json", "{}");
    delete new Checksum();
    ASSERT_EQ(stat("save.json.refused", &again), 0);
    // Identical bytes refused again leave the existing copy untouched, so its inode stays the
    // same.
    EXPECT_EQ(again.st_ino, first.st_ino) << "the same bytes are not written again";

    test::writeFile("save.json", newSave);
    test::writeFile("checksum.json", "{}");
    // Different bytes replace the copy, and the save is reset as before.
    delete new Checksum();
    EXPECT_EQ(test::readFile("save.json.refused"), newSave);
    EXPECT_EQ(test::readFile("save.json"), "{}");

    test::writeFile("save.json", oldSave);
    test::writeFile("checksum.json", "{}");
    // A directory at the copy's temporary path makes keeping the bytes fail. The save is then held
    // rather than reset, and the previous copy remains.
    mkdir("save.json.refused.tmp", 0755);
    checksum = new Checksum();
    EXPECT_EQ(test::readFile("save.json"), oldSave);
    EXPECT_EQ(test::readFile("save.json.refused"), newSave);
    EXPECT_TRUE(checksum->isHeld("save.json"));
    EXPECT_TRUE(logged("ERR", "Error writing file: 'save.json.refused' (Is a directory)"));
    // Three start-ups warned of a refusal; the fourth logged only its write error, making four
    // problems in all.
    EXPECT_EQ(countLines("WARN", "Refused 'save.json' (no checksum), its bytes are kept in 'save.json.refused'"), 3);
    EXPECT_EQ(problemLines(), 4);
}

TEST_F(ChecksumTest, FirstStartWritesNothingAndStaleEntriesStay)
{
    checksum = new Checksum();
    // With nothing on disk the constructor writes no sums file; the first write creates it,
    // holding only save.json's sum in the same four-space layout.
    EXPECT_FALSE(fileExists("checksum.json"));
    json_t* save = parse(oldSave);
    EXPECT_TRUE(checksum->write("save.json", save));
    json_decref(save);
    EXPECT_EQ(test::readFile("save.json"), oldSave);
    EXPECT_EQ(test::readFile("checksum.json"), "{\n    \"save.json\": " + std::to_string(sumOf(oldSave)) + "\n}");
    // No temporary file remains after a successful write.
    EXPECT_FALSE(fileExists("save.json.tmp"));
    EXPECT_FALSE(fileExists("checksum.json.tmp"));

    // A sum for a file that is gone is left alone.
    std::remove("save.json");
    delete checksum;
    checksum = new Checksum();
    EXPECT_EQ(test::readFile("checksum.json"), "{\n    \"save.json\": " + std::to_string(sumOf(oldSave)) + "\n}");
    // Starting again with the save gone logs no problem.
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(ChecksumTest, AFailedWriteKeepsTheOldPair)
{
    checksum = new Checksum();
    json_t* first = parse(oldSave);
    ASSERT_TRUE(checksum->write("save.json", first));
    json_decref(first);
    const std::string sumsBefore = test::readFile("checksum.json");

    // Each failure is told once, under the name of the file it failed to write.
    const std::pair<const char*, const char*> blockers[] = {
        {"save.json.tmp",     "Error writing file: 'save.json' (Is a directory)"    },
        {"checksum.json.tmp", "Error writing file: 'checksum.json' (Is a directory)"},
    };
    json_t* second = parse(newSave);
    // A directory at either temporary path makes write fail. Two failed writes log a single line,
    // and removing the directory leaves nothing regular at save.json.tmp.
    for (const auto& [blocked, line] : blockers) {
        mkdir(blocked, 0755);
        EXPECT_FALSE(checksum->write("save.json", second)) << blocked;
        EXPECT_FALSE(checksum->write("save.json", second)) << blocked;
        rmdir(blocked);
        // A failure at either step leaves the old save and its sum as they were.
        EXPECT_EQ(test::readFile("save.json"), oldSave) << blocked;
        EXPECT_EQ(test::readFile("checksum.json"), sumsBefore) << blocked;
        EXPECT_FALSE(isRegularFile("save.json.tmp")) << blocked;
        EXPECT_EQ(countLines("ERR", line), 1) << blocked;
    }
    json_decref(second);
    EXPECT_EQ(problemLines(), 2);

    delete checksum;
    // The old pair still matches at the next start-up, so no new problem is logged.
    checksum = new Checksum();
    EXPECT_EQ(test::readFile("save.json"), oldSave);
    EXPECT_EQ(problemLines(), 2);
}

TEST_F(ChecksumTest, AWriteCutOffBetweenItsRenamesLosesNothing)
{
    // The state a kill leaves after each step of a write of the new save over
    // the old one: which files exist and what they hold.
    const std::string oldSums = sumsText({
        {"records.json", sumOf(someRecords)},
        {"save.json",    sumOf(oldSave)    }
    });
    // The sums after a complete write of newSave; the "pending" cases put this text in
    // checksum.json.tmp.
    const std::string newSums = sumsText({
        {"records.json", sumOf(someRecords)},
        {"save.json",    sumOf(newSave)    }
    });
    const struct {
        const char* label;
        const char* save;
        const char* saveTemporary;
        const char* sumsTemporary;
        const char* saveAfter;
    } cases[] = {
        {"new save half written",      oldSave, "{\n    \"Sta", nullptr,                 oldSave},
        {"new sums pending",           oldSave, newSave,        newSums.c_str(),         oldSave},
        {"new sums half written",      oldSave, newSave,        "{\"records.json\": 12", oldSave},
        {"save renamed, sums pending", newSave, nullptr,        newSums.c_str(),         newSave},
    };
    // A temporary save that was never renamed over save.json is not used, even when complete. A
    // save already renamed keeps its new contents. In every case checksum.json.tmp is gone, the
    // sums match the files, and nothing is logged.
    for (const auto& c : cases) {
        test::ScratchDir dir(std::string("checksum-cut-") + c.label);
        services.rebuild(test::SERVICE_LOG);
        test::writeFile("save.json", c.save);
        test::writeFile("records.json", someRecords);
        test::writeFile("checksum.json", oldSums);
        if (c.saveTemporary != nullptr) {
            test::writeFile("save.json.tmp", c.saveTemporary);
        }
        if (c.sumsTemporary != nullptr) {
            test::writeFile("checksum.json.tmp", c.sumsTemporary);
        }
        checksum = new Checksum();
        EXPECT_EQ(test::readFile("save.json"), c.saveAfter) << c.label;
        EXPECT_EQ(test::readFile("records.json"), someRecords) << c.label;
        EXPECT_FALSE(fileExists("checksum.json.tmp")) << c.label;
        EXPECT_EQ(problemLines(), 0) << c.label;
        expectSumsMatchDisk();
        delete checksum;
        checksum = nullptr;
    }
}

TEST_F(ChecksumTest, ResetAndUpdateRecordTheFileOnDisk)
{
    checksum = new Checksum();
    test::writeFile("records.json", someRecords);
    // update records the sum of records.json as it is on disk, here written without going through
    // the Checksum.
    checksum->update("records.json");
    expectSumsMatchDisk();
    // reset empties the file to "{}" and records the sum of the new contents.
    checksum->reset("records.json");
    EXPECT_EQ(test::readFile("records.json"), "{}");
    expectSumsMatchDisk();
}

} // namespace
