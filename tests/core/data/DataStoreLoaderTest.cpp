/*
 * Tests how DataStore reads game data: directives inside JSON strings, the player's "~" files,
 * directory listings, cycle and load-count cuts, and files that cannot be read or parsed. Each
 * test starts from the store that SetUp builds in an empty scratch directory, then copies in a
 * fixture or writes files and calls loadFile or loadDirectory directly. Results are compared as
 * dumped JSON text, and the log is read back through logged, countLines and problemLines. A test
 * that keeps its tree in `loaded` has it released by TearDown.
 */
#include "core/progress/Checksum.h"
#include "core/util/Utility.h"
#include "support/DatamodelFixture.h"
#include "support/SpecialFiles.h"

#include <filesystem>
#include <sys/stat.h>
#include <vector>

using namespace zev;

namespace {

// Fixture that keeps the tree under test in `loaded` and measures log problems against the count
// left by building the store, so each test sees only the lines its own calls add.
class DataStoreLoaderTest : public test::DatamodelFixture {
protected:
    // A store built in the empty scratch directory; the fixture is copied in
    // afterwards so that only the calls under test write to the log.
    void SetUp() override
    {
        DatamodelFixture::SetUp();
        // Building in the empty directory logs the missing datamodel and game data, and
        // NothingToLoadLeavesAnEmptyTree asserts those lines.
        buildStore();
        // Saved so that newProblems can subtract the construction lines, which every test would
        // otherwise see.
        constructionProblems = problemLines();
    }

    void TearDown() override
    {
        // Runs even when an ASSERT has left the test early, so a tree stored in `loaded` is always
        // released; json_decref of null does nothing.
        json_decref(loaded);
        DatamodelFixture::TearDown();
    }

    // Looks up a dotted path such as "Listing.L" and dumps it; a missing member dumps as "(none)",
    // which the tests use to show that a member was dropped.
    std::string member(const char* path) { return dump(json_object_get_branch(loaded, path)); }

    // File names of a directory in the order the listing gives them.
    static std::vector<std::string> listing(const std::string& directory)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Counts problem lines added since SetUp, so a result of 0 means the calls under test logged
    // no error or warning.
    int newProblems() const { return problemLines() - constructionProblems; }

    // Owned by the fixture; a test that frees it early must reset it to null so TearDown does not
    // release it twice.
    json_t* loaded = nullptr;
    int constructionProblems = 0;
};

TEST_F(DataStoreLoaderTest, NothingToLoadLeavesAnEmptyTree)
{
    EXPECT_EQ(dump(store->data), "{}");
    EXPECT_EQ(store->model, nullptr);
    EXPECT_TRUE(logged("ERR", "Directory not found: 'data/dm/trait'"));
    EXPECT_TRUE(logged("ERR", "Directory not found: 'data/dm/class'"));
    EXPECT_TRUE(logged("ERR", "File not found: 'data/dm/model/main.json'"));
    EXPECT_TRUE(logged("INFO", "Loading data from: 'data/base'"));
    EXPECT_TRUE(logged("ERR", "File not found: 'data/base/json/main.json'"));

    // Game data without a model: every member is unknown and goes.
    copyFixture("directives");
    // Rebuilding with game data but no model makes the schema drop every top-level member and warn
    // once for each.
    buildStore();
    EXPECT_EQ(dump(store->data), "{}");
    EXPECT_TRUE(logged("WARN", "Object 'Settings' is not found in the datamodel"));
    EXPECT_TRUE(logged("WARN", "Object 'Listing' is not found in the datamodel"));
}

TEST_F(DataStoreLoaderTest, DirectivesReplaceOrDeleteTheirMembers)
{
    copyFixture("directives");
    // The third argument is false here as in most calls; only DirectoryLoopsLoadOnce passes true,
    // to loadDirectory.
    loaded = store->loadFile("json/main.json", "data/base", false);
    ASSERT_NE(loaded, nullptr);

    EXPECT_EQ(member("Settings"), R"({"Volume":3})");
    EXPECT_TRUE(logged("DBG", "Loading file: './settings.json'"));
    // Both "Missing" and "Required" name files that do not exist and end up with no member, yet
    // only one error line appears, so one of the two directives misses without logging.
    EXPECT_EQ(member("Missing"), "(none)");
    EXPECT_EQ(member("Required"), "(none)");
    EXPECT_EQ(countLines("ERR", "File not found: './nothing.json'"), 1) << "only the @include miss is logged";

    EXPECT_EQ(member("Extra"), R"({"FromExtra":true})") << "@directory runs @dir";
    EXPECT_EQ(member("Longer"), R"({"Value":1})") << "@includes runs @include";
    EXPECT_EQ(member("Bogus"), "(none)");
    EXPECT_TRUE(logged("ERR", "Unknown directive '@foo bar'"));
    EXPECT_EQ(member("NoArgument"), "(none)");
    EXPECT_TRUE(logged("ERR", "Directive has no argument: '@include'"));

    // Relative to data/base/json, at any depth of objects, never in arrays.
    EXPECT_EQ(member("Section"), R"({"Part":{"Value":1},"Plain":"text","Deeper":{"Part":{"Value":1}}})");
    EXPECT_TRUE(logged("DBG", "Loading file: 'data/base/json/part.json'"));
    EXPECT_EQ(member("Items"), R"(["@include part.json"])");
}

// The player's files come from outside the game: what they hold is data for
// the schema to take or refuse, never a directive, whatever it looks like.
TEST_F(DataStoreLoaderTest, PlayersFilesAreReadAsPlainJson)
{
    copyFixture("directives");
    const char* const text = R"({"Include": "@include data/base/json/part.json", "Silent": "@silent ~home.json",
        "Dir": "@dir data", "Recursive": "@recursive ../../..", "Unknown": "@foo bar", "Bare": "@include",
        "Home": "~home.json", "Deep": {"Include": "@includes part.json"}})";
    json_t* expected = parse(text);
    for (const char* file : {"settings.json", "save.json", "records.json"}) {
        test::writeFile(file, text);
        // A "~" name resolves in the working directory, which the log shows as './'; the
        // directive-shaped strings come back unchanged and no line is logged.
        loaded = store->loadFile((std::string("~") + file).c_str(), "data/base/json", false);
        EXPECT_EQ(dump(loaded), dump(expected)) << file;
        json_decref(loaded);
        loaded = nullptr;
    }
    json_decref(expected);
    EXPECT_EQ(newProblems(), 0);

    // Nor is a player's file that is no file opened: a pipe would block.
    std::filesystem::remove("settings.json");
    mkfifo("settings.json", 0644);
    std::filesystem::remove("save.json");
    std::filesystem::create_directory("save.json");
    EXPECT_EQ(store->loadFile("~settings.json", "data/base/json", false), nullptr);
    EXPECT_EQ(countLines("ERR", "Error loading file: './settings.json' (not a regular file)"), 1);
    EXPECT_EQ(store->loadFile("~save.json", "data/base/json", false), nullptr);
    EXPECT_EQ(countLines("ERR", "Error loading file: './save.json' (not a regular file)"), 1);
    EXPECT_EQ(newProblems(), 2);
}

// What a directive names may be no file at all: its member goes as for a file
// that does not load, and nothing waits on a pipe. A listing skips it.
TEST_F(DataStoreLoaderTest, DirectivesNamingNoFileGiveNothingAndNeverWait)
{
    // The same part.json is reached through @include and @silent, so each special kind is expected
    // to log twice; odd.json inside the listing adds nothing.
    test::writeFile("x/main.json", R"({"Kept": 1, "Part": "@include part.json", "Quiet": "@silent part.json",
        "Listing": "@dir listing"})");
    test::writeFile("x/listing/good.json", R"({"Good": true})");
    for (const test::SpecialFile& kind : test::specialFiles) {
        test::placeSpecialFile("x/part.json", kind);
        test::placeSpecialFile("x/listing/odd.json", kind);
        // The log is rebuilt for each kind, which is why problemLines is compared as an absolute 2
        // here and not through newProblems.
        services.rebuild(test::SERVICE_LOG);
        // The five-second limit turns a load that would hang on a pipe into a test failure instead
        // of a stuck run.
        EXPECT_TRUE(test::finishesWithin(std::chrono::seconds(5), [this] {
            loaded = store->loadFile("main.json", "x", false);
        })) << kind.what;
        EXPECT_EQ(dump(loaded), R"({"Kept":1,"Listing":{"Good":true}})") << kind.what;
        const std::string line = std::string("Error loading file: 'x/part.json' (") + kind.reason + ")";
        EXPECT_EQ(countLines("ERR", line), 2) << kind.what << "\n" << logText();
        EXPECT_EQ(problemLines(), 2) << kind.what;
        json_decref(loaded);
        loaded = nullptr;
    }
}

// The documentation tool builds no checksums: a player's file that does not
// parse is then only logged, never kept, held or written.
TEST_F(DataStoreLoaderTest, WithoutTheChecksumsAFileThatDoesNotParseIsOnlyLogged)
{
    // The global checksum is cleared to reach the path without checksums and put back after the
    // loop; EXPECT failures do not return, so it is always restored.
    Checksum* const built = checksum;
    checksum = nullptr;
    for (const std::string file : {"settings.json", "save.json", "records.json"}) {
        test::writeFile(file, "[1, 2]");
        // Snapshot of the working directory, so the test can show that a rejected file leaves no
        // companion file behind.
        const std::vector<std::string> before = listing(".");
        EXPECT_EQ(store->loadFile(("~" + file).c_str(), "data/base/json", false), nullptr);
        // A top-level array parses as JSON but is refused as an invalid format, once for each of
        // the three player files.
        EXPECT_EQ(countLines("ERR", "File has invalid format: './" + file + "'"), 1);
        EXPECT_FALSE(fileExists((file + ".refused").c_str()));
        EXPECT_EQ(test::readFile(file), "[1, 2]");
        EXPECT_EQ(listing("."), before) << "nothing is made beside it";
    }
    checksum = built;
    EXPECT_EQ(newProblems(), 3);
}

TEST_F(DataStoreLoaderTest, DirectoryListingsMergeTheirJsonFiles)
{
    copyFixture("directives");
    loaded = store->loadFile("json/main.json", "data/base", false);
    ASSERT_NE(loaded, nullptr);

    std::string arrayItems;
    std::string treeItems;
    std::string lastScalar;
    // Expected arrays follow the listing order: a.json gives 1 and b.json gives 2 in whichever
    // order they are listed, the non-recursive "L" holds only those, and the recursive "Tree.L"
    // adds 3 where "sub" appears. A scalar such as "S" keeps the value of the last file read.
    for (const std::string& name : listing("data/base/json/listing")) {
        if (name == "a.json" || name == "b.json") {
            const std::string item = name == "a.json" ? "1" : "2";
            arrayItems += (arrayItems.empty() ? "" : ",") + item;
            treeItems += (treeItems.empty() ? "" : ",") + item;
            lastScalar = name.substr(0, 1);
        } else if (name == "sub") {
            treeItems += std::string(treeItems.empty() ? "" : ",") + "3";
        }
    }
    EXPECT_EQ(member("Listing.L"), "[" + arrayItems + "]");
    EXPECT_EQ(member("Listing.S"), "\"" + lastScalar + "\"");
    EXPECT_EQ(member("Listing.Home"), "true") << "~home.json comes from the working directory";
    for (const char* skipped : {"Listing.NotHome", "Listing.Text", "Listing.Hidden", "Listing.Upper", "Listing.Sub"}) {
        EXPECT_EQ(member(skipped), "(none)") << skipped;
    }
    EXPECT_EQ(member("Tree.L"), "[" + treeItems + "]");
    EXPECT_EQ(member("Tree.Sub"), "true");
    // The three problems are main.json's own: the missing nothing.json, the unknown directive and
    // the directive with no argument; the listings add none.
    EXPECT_EQ(newProblems(), 3) << "only main.json's own three";
}

TEST_F(DataStoreLoaderTest, IncludeCyclesAreCut)
{
    copyFixture("cycles");
    loaded = store->loadFile("json/main.json", "data/base", false);
    ASSERT_NE(loaded, nullptr);

    EXPECT_EQ(member("Self"), "(none)");
    EXPECT_TRUE(logged("ERR", "File includes itself: 'data/base/json/main.json'"));
    EXPECT_EQ(member("Dotted"), "(none)");
    // A path that goes through "../json" is still caught, so the check does not compare the
    // include text alone.
    EXPECT_TRUE(logged("ERR", "File includes itself: 'data/base/json/../json/main.json'"));
    // In the a/b loop only the member that would reopen a.json is dropped; KeepA and KeepB
    // survive.
    EXPECT_EQ(member("Loop"), R"({"Next":{"KeepB":2},"KeepA":1})");
    EXPECT_TRUE(logged("ERR", "File includes itself: 'data/base/json/../json/a.json'"));

    const std::string shared = R"({"Shared":true,"Inner":{"Leaf":1}})";
    EXPECT_EQ(member("First"), shared);
    // Including the same file twice at one level is allowed, so the check covers only the chain of
    // files currently open.
    EXPECT_EQ(member("Second"), shared) << "side by side includes are no cycle";
    EXPECT_EQ(member("Kept"), "1");
    EXPECT_EQ(newProblems(), 3);

    json_t* directory = store->loadFile("x.json", "data/base/json/loopdir", false);
    EXPECT_EQ(dump(directory), R"({"X":{},"Y":2})");
    // The path runs through './', so x.json reached itself through a listing of its own directory;
    // X stays an empty object and Y loads.
    EXPECT_TRUE(logged("ERR", "File includes itself: 'data/base/json/loopdir/./x.json'"));
    json_decref(directory);
}

// Links that lead back to a directory on the walk (itself, or one above):
// the listing loads once and each link costs one line.
TEST_F(DataStoreLoaderTest, DirectoryLoopsLoadOnce)
{
    copyFixture("directives");
    // Two links, "self" to the directory itself and "up" to its parent, both lead back to
    // directories already on the walk.
    std::filesystem::create_directory_symlink(".", "data/base/json/listing/sub/self");
    std::filesystem::create_directory_symlink("..", "data/base/json/listing/sub/up");
    loaded = store->loadDirectory("listing", "data/base/json", true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(member("Sub"), "true");
    // Three items (a, b and sub) show that the listing was merged once even though both links lead
    // back into it.
    EXPECT_EQ(json_array_size(json_object_get(loaded, "L")), 3u) << member("L");
    EXPECT_EQ(countLines("ERR", "Directory includes itself: 'data/base/json/listing/sub/self'"), 1);
    EXPECT_EQ(countLines("ERR", "Directory includes itself: 'data/base/json/listing/sub/up'"), 1);
    EXPECT_EQ(newProblems(), 2);
}

// Each file includes the next eight times: 8^5 loads of the last one unless
// cut. The cut comes after 4096 loads, inside the first branch.
TEST_F(DataStoreLoaderTest, IncludesThatMultiplyAreCut)
{
    // Worked count: 0.json is load 1 and 1.json under C0 is load 2; C0 to C5 of 1.json take 6 ×
    // 585 = 3510 (each 2.json subtree is 1 + 8 + 64 + 512 + ... = 585), reaching 3512; then
    // 2.json, seven 73-load subtrees, 3.json, seven 9-load subtrees and 4.json reach 4089, and C0
    // to C6 of 5.json make 4096, so C7 is the first load refused.
    const int levels = 6;
    for (int level = 0; level + 1 < levels; ++level) {
        std::string text = "{";
        for (int copy = 0; copy < 8; ++copy) {
            text += std::string(copy > 0 ? ", " : "") + "\"C" + std::to_string(copy) + "\": \"@include " +
                std::to_string(level + 1) + ".json\"";
        }
        test::writeFile("x/" + std::to_string(level) + ".json", text + "}");
    }
    test::writeFile("x/" + std::to_string(levels - 1) + ".json", "{\"Leaf\": 1}");

    loaded = store->loadFile("0.json", "x", false);
    ASSERT_NE(loaded, nullptr);
    const std::string leaf = R"({"Leaf":1})";
    EXPECT_EQ(member("C0.C0.C0.C0.C0"), leaf);
    EXPECT_EQ(member("C0.C6.C7.C7.C6"), leaf) << "the last load within the count";
    EXPECT_EQ(member("C0.C6.C7.C7.C7"), "(none)");
    EXPECT_EQ(member("C1"), "(none)");
    // A single line is logged at the first refused load; no branch after it loads anything, which
    // is why "C1" is absent.
    EXPECT_EQ(countLines("ERR", "Too many files to load, skipping from: 'x/5.json'"), 1);
    EXPECT_EQ(newProblems(), 1);

    // The next load from the top counts afresh.
    json_t* again = store->loadFile("5.json", "x", false);
    EXPECT_EQ(dump(again), leaf);
    json_decref(again);
}

TEST_F(DataStoreLoaderTest, BrokenFilesGiveNothing)
{
    // 3000 unclosed brackets make a file that the JSON parser rejects, while 1500 nested objects
    // still parse and carry a directive at their innermost level.
    std::string deepArrays(3000, '[');
    std::string deepObjects;
    for (int i = 0; i < 1500; ++i) {
        deepObjects += "{\"a\":";
    }
    deepObjects += "\"@include leaf.json\"" + std::string(1500, '}');
    test::writeFile("x/empty.json", "");
    test::writeFile("x/array.json", "[1, 2]");
    test::writeFile("x/trailing.json", "{} {}");
    test::writeFile("x/deep.json", deepArrays);
    test::writeFile("x/nested.json", deepObjects);
    test::writeFile("x/leaf.json", "{\"Leaf\": 1}");

    for (const char* name : {"empty.json", "trailing.json", "deep.json"}) {
        json_error_t error;
        // The parser's own error text is captured first, and the store is expected to log that
        // same text in its error line.
        EXPECT_EQ(json_load_file((std::string("x/") + name).c_str(), 0, &error), nullptr);
        EXPECT_EQ(store->loadFile(name, "x", false), nullptr);
        EXPECT_TRUE(logged("ERR", std::string("Error loading file: 'x/") + name + "' (" + error.text + ")")) << name;
    }
    EXPECT_EQ(store->loadFile("array.json", "x", false), nullptr);
    EXPECT_TRUE(logged("ERR", "File has invalid format: 'x/array.json'"));

    loaded = store->loadFile("nested.json", "x", false);
    const json_t* innermost = loaded;
    // The walk stops at a null so that a missing level dumps as "(none)" instead of reading
    // further.
    for (int i = 0; i < 1500 && innermost != nullptr; ++i) {
        innermost = json_object_get(innermost, "a");
    }
    // The directive 1500 objects deep is still resolved, so the directive pass reaches every
    // object depth the parser accepts.
    EXPECT_EQ(dump(innermost), R"({"Leaf":1})");

    EXPECT_EQ(store->loadDirectory("none", "x", false), nullptr);
    EXPECT_TRUE(logged("ERR", "Directory not found: 'x/none'"));
    // A regular file passed as a directory gives an opening error, which is a different line from
    // the not-found one.
    EXPECT_EQ(store->loadDirectory("empty.json", "x", false), nullptr);
    EXPECT_TRUE(logged("ERR", "Error opening directory: 'x/empty.json'"));
}

} // namespace
