#include "core/progress/Checksum.h"

#include "core/util/Utility.h"
#include "support/LogCapture.h"

#include <string>
#include <sys/stat.h>

using namespace zev;

namespace {

const char* const oldSave = "{\n    \"Stats\": 1\n}";
const char* const newSave = "{\n    \"Stats\": 2\n}";
const char* const someRecords = "{\n    \"Time\": {}\n}";

class ChecksumTest : public test::LogCapture {
protected:
    void TearDown() override
    {
        delete checksum;
        checksum = nullptr;
        LogCapture::TearDown();
    }

    static json_t* parse(const std::string& text) { return json_loads(text.c_str(), 0, nullptr); }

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
    EXPECT_EQ(fileChecksum("empty"), 0x0c3e5a17u);
    EXPECT_EQ(fileChecksum("braces"), 0xc1df5b0fu);
    EXPECT_EQ(fileChecksum("missing"), 0u);
    EXPECT_NE(sumOf("ab"), sumOf("ba"));
    // Both sums wrap at 16 bits.
    const uint32_t big = sumOf(std::string(70000, '\xff'));
    EXPECT_EQ(big & 0xffff, (0x5a17u + 70000u * 255u) & 0xffff);

    EXPECT_TRUE(writeEmptyJson("fresh.json"));
    EXPECT_EQ(test::readFile("fresh.json"), "{}");
}

TEST_F(ChecksumTest, BadFilesAtStartUp)
{
    enum SumsFile { NoSumsFile, Broken, NotAnObject, Sums };
    enum Sum { NoEntry, Right, Wrong };
    const struct {
        const char* label;
        const char* save;
        Sum saveSum;
        const char* records;
        Sum recordsSum;
        SumsFile sumsFile;
        const char* saveAfter;
        const char* recordsAfter;
        bool mismatchLogged;
    } cases[] = {
        {"clean",                 oldSave,  Right,   someRecords, Right,   Sums,        oldSave, someRecords, false},
        {"edited save",           oldSave,  Wrong,   someRecords, Right,   Sums,        "{}",    someRecords, true },
        {"records without sum",   oldSave,  Right,   someRecords, NoEntry, Sums,        oldSave, "{}",        false},
        {"no sums file",          oldSave,  NoEntry, someRecords, NoEntry, NoSumsFile,  "{}",    "{}",        false},
        {"broken sums file",      oldSave,  NoEntry, someRecords, NoEntry, Broken,      "{}",    "{}",        false},
        {"sums file an array",    oldSave,  NoEntry, someRecords, NoEntry, NotAnObject, "{}",    "{}",        false},
        {"save an array",         "[1, 2]", Wrong,   someRecords, Right,   Sums,        "{}",    someRecords, true },
        {"save empty",            "",       NoEntry, someRecords, Right,   Sums,        "{}",    someRecords, false},
        {"save empty and edited", "",       Wrong,   someRecords, Right,   Sums,        "{}",    someRecords, true },
    };
    for (const auto& c : cases) {
        test::ScratchDir dir(std::string("checksum-") + c.label);
        services.rebuild(test::SERVICE_LOG);
        test::writeFile("save.json", c.save);
        test::writeFile("records.json", c.records);
        json_t* sums = json_object();
        const std::pair<const char*, Sum> entries[] = {
            {"save.json",    c.saveSum   },
            {"records.json", c.recordsSum}
        };
        for (const auto& entry : entries) {
            if (entry.second != NoEntry) {
                const uint32_t right = fileChecksum(entry.first);
                json_object_set_new(sums, entry.first, json_integer(entry.second == Right ? right : right ^ 1));
            }
        }
        if (c.sumsFile == Sums) {
            json_dump_file(sums, "checksum.json", 0);
        } else if (c.sumsFile == Broken) {
            test::writeFile("checksum.json", "{\"save.json\": ");
        } else if (c.sumsFile == NotAnObject) {
            test::writeFile("checksum.json", "[3, 4]");
        }
        json_decref(sums);

        checksum = new Checksum();
        EXPECT_EQ(test::readFile("save.json"), c.saveAfter) << c.label;
        EXPECT_EQ(test::readFile("records.json"), c.recordsAfter) << c.label;
        EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'save.json'"), c.mismatchLogged ? 1 : 0) << c.label;
        EXPECT_EQ(problemLines(), c.mismatchLogged ? 1 : 0) << c.label;
        expectSumsMatchDisk();
        delete checksum;
        checksum = nullptr;
    }
}

TEST_F(ChecksumTest, FirstStartWritesNothingAndStaleEntriesStay)
{
    checksum = new Checksum();
    EXPECT_FALSE(fileExists("checksum.json"));
    json_t* save = parse(oldSave);
    EXPECT_TRUE(checksum->write("save.json", save));
    json_decref(save);
    EXPECT_EQ(test::readFile("save.json"), oldSave);
    EXPECT_EQ(test::readFile("checksum.json"), "{\n    \"save.json\": " + std::to_string(sumOf(oldSave)) + "\n}");
    EXPECT_FALSE(fileExists("save.json.tmp"));
    EXPECT_FALSE(fileExists("checksum.json.tmp"));

    // A sum for a file that is gone is left alone.
    std::remove("save.json");
    delete checksum;
    checksum = new Checksum();
    EXPECT_EQ(test::readFile("checksum.json"), "{\n    \"save.json\": " + std::to_string(sumOf(oldSave)) + "\n}");
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(ChecksumTest, AFailedWriteKeepsTheOldPair)
{
    checksum = new Checksum();
    json_t* first = parse(oldSave);
    ASSERT_TRUE(checksum->write("save.json", first));
    json_decref(first);
    const std::string sumsBefore = test::readFile("checksum.json");

    json_t* second = parse(newSave);
    for (const char* blocked : {"save.json.tmp", "checksum.json.tmp"}) {
        mkdir(blocked, 0755);
        EXPECT_FALSE(checksum->write("save.json", second)) << blocked;
        rmdir(blocked);
        EXPECT_EQ(test::readFile("save.json"), oldSave) << blocked;
        EXPECT_EQ(test::readFile("checksum.json"), sumsBefore) << blocked;
        EXPECT_FALSE(isRegularFile("save.json.tmp")) << blocked;
    }
    json_decref(second);

    delete checksum;
    checksum = new Checksum();
    EXPECT_EQ(test::readFile("save.json"), oldSave);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(ChecksumTest, AWriteCutOffBetweenItsRenamesLosesNothing)
{
    // The state a kill leaves after each step of a write of the new save over
    // the old one: which files exist and what they hold.
    const std::string oldSums = sumsText({
        {"records.json", sumOf(someRecords)},
        {"save.json",    sumOf(oldSave)    }
    });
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
    checksum->update("records.json");
    expectSumsMatchDisk();
    checksum->reset("records.json");
    EXPECT_EQ(test::readFile("records.json"), "{}");
    expectSumsMatchDisk();
}

} // namespace
