/*
 * Tests that writing the datamodel documentation turns a JSON model into one HTML page, with the
 * stylesheet copied inside it, a contents list of anchors and a table row for each node. The
 * fixture writes a stylesheet in SetUp. page() writes the page from model text and reads it back,
 * and wholePage() and row() build the exact text the page must equal. The tool tests run the built
 * datamodel_doc program on a copied fixture folder. They check what it writes, and that it changes
 * no other file in a folder holding a player's files.
 */
#include "support/DatamodelFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace zev;

namespace {

// The stylesheet that SetUp writes; the expected pages must contain exactly this text between the
// STYLE tags.
const char* const styleSheet = "body { color: #123456; }\n";

// The tool tests assert that this file is non-empty before they run it, so a missing build fails
// with a message rather than with a shell error code.
const std::string docTool = std::string(ORBISCA_BINARY_DIR) + "/tools/datamodel_doc";

// Every file of a folder tree by its path, with its bytes.
std::map<std::string, std::string> filesUnder(const std::string& folder)
{
    // The map is keyed and sorted by path, so two snapshots compare equal only when they hold the
    // same files with the same bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = test::readFile(entry.path().string());
        }
    }
    return files;
}

class DatamodelDocTest : public test::DatamodelFixture {
protected:
    void SetUp() override
    {
        DatamodelFixture::SetUp();
        // This runs after the base SetUp so that the page under test can include it;
        // FailuresStillGiveAPage deletes it again to reach the include error.
        test::writeFile("misc/docs/style.css", styleSheet);
    }

    std::string page(const char* modelText)
    {
        // The model is released right after the page is written, so the text read back is all that
        // each test checks.
        json_t* model = parse(modelText);
        DataStore::writeDocumentation(model, "misc/docs/datamodel.html");
        json_decref(model);
        return test::readFile("misc/docs/datamodel.html");
    }

    // The page around a contents list and the table rows.
    static std::string wholePage(const std::string& style, const std::string& items, const std::string& rows)
    {
        return "<!DOCTYPE HTML>\n<HTML>\n<HEAD>\n"
               "<META content='text/html; charset=UTF-8' http-equiv='content-type'>\n"
               "<STYLE type='text/css'>\n" +
            style +
            "</STYLE>\n<TITLE>Orbisca 3 datamodel documentation</TITLE>\n</HEAD>\n<BODY>\n"
            "<H1>Orbisca 3 datamodel documentation</H1><H3>Contents</H3><UL>\n" +
            items +
            "</UL>\n<H3>Datamodel</H3><TABLE width='80%' border='1' cellpadding='2' cellspacing='0'>\n"
            "<TBODY>\n<TR class=''>\n<TH width='20%'>Name</TH>\n<TH width='10%'>Type</TH>\n"
            "<TH width='10%'>Values</TH>\n<TH width='10%'>Default value</TH>\n</TR>\n" +
            rows + "</TBODY>\n</TABLE>\n</BODY>\n</HTML>\n";
    }

    // Object rows use the class "o" and all other rows use an empty one. The anchor is always the
    // full path, while the text may be the last name only, as with anchor "Data.Speed" and text
    // "Speed".
    static std::string row(const char* rowClass, const char* anchor, const char* text, const char* type,
                           const char* values, const char* value)
    {
        return std::string("<TR class='") + rowClass + "'>\n<TD><A name='DM:" + anchor + "'>" + text +
            "</A></TD>\n<TD>" + type + "</TD>\n<TD>" + values + "</TD>\n<TD>" + value + "</TD>\n</TR>\n";
    }
};

TEST_F(DatamodelDocTest, OneIntegerNode)
{
    // Integer ranges show as "[min..max]", here [0..10], and the default is printed as a bare
    // number.
    const std::string written = page(R"({"@attr": {"type": "object"},
                 "Volume": {"@attr": {"type": "integer", "min": 0, "max": 10, "default": 5}}})");
    EXPECT_EQ(written,
              wholePage(styleSheet, "<LI><A href='#DM:Volume'>Volume</A></LI>\n",
                        row("", "Volume", "Volume", "integer", "[0..10]", "5")));
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(DatamodelDocTest, PathsValuesAndDefaults)
{
    const std::string written = page(R"({"@attr": {"type": "object"},
        "Data": {"@attr": {"type": "object"},
            "SFX": {"@attr": {"type": "object", "container": "multi"},
                "File": {"@attr": {"type": "filename", "default": "sfx/a.wav"}}},
            "Speed": {"@attr": {"type": "real", "min": 0, "max": 1.5, "default": 1}}},
        "List": {"@attr": {"type": "object", "container": "array"},
            "X": {"@attr": {"type": "enum", "enum": ["a", 2, "b"], "default": "a"}}},
        "Title": {"@attr": {"type": "string", "maxlen": 64, "default": "Hi"}},
        "Key": {"@attr": {"type": "string", "name": true}},
        "Tint": {"@attr": {"type": "color", "default": "#ffffff"}},
        "Sound": {"@attr": {"type": "link", "data": "Data.SFX", "default": "Beep"}},
        "Flag": {"@attr": {"type": "boolean", "default": true}},
        "Odd": {"@attr": {"type": "vector"}}})");
    // The root's plain members come first, in model order, and the object subtrees come after
    // them, even though Data and List appear first in the model.
    const std::string items =
        "<LI><A href='#DM:Title'>Title</A></LI>\n"
        "<LI><A href='#DM:Key'>Key</A></LI>\n"
        "<LI><A href='#DM:Tint'>Tint</A></LI>\n"
        "<LI><A href='#DM:Sound'>Sound</A></LI>\n"
        "<LI><A href='#DM:Flag'>Flag</A></LI>\n"
        "<LI><A href='#DM:Odd'>Odd</A></LI>\n"
        "<LI><A href='#DM:Data.'>Data.</A></LI>\n"
        "<LI><A href='#DM:Data.Speed'>Data.Speed</A></LI>\n"
        "<LI><A href='#DM:Data.SFX.{i}.'>Data.SFX.{i}.</A></LI>\n"
        "<LI><A href='#DM:Data.SFX.{i}.File'>Data.SFX.{i}.File</A></LI>\n"
        "<LI><A href='#DM:List.[i].'>List.[i].</A></LI>\n"
        "<LI><A href='#DM:List.[i].X'>List.[i].X</A></LI>\n";
    // Worked values: a real range of 0 to 1.5 prints as [0.000..1.500] and the default 1 as 1.000.
    // A filename shows (264) and its default gains the data/base/ prefix. A "name" string shows
    // the default length of 128 and no default. A "multi" container becomes {i}, an "array"
    // becomes [i], the enum list keeps only the strings a and b, and the unknown type vector gets
    // empty cells.
    const std::string rows = row("", "Title", "Title", "string", "(64)", "Hi") +
        row("", "Key", "Key", "string", "(128) letters and digits", "") +
        row("", "Tint", "Tint", "color", "#rrggbb(aa)", "#ffffff") +
        row("", "Sound", "Sound", "link", "Object in Data.SFX", "Beep") +
        row("", "Flag", "Flag", "boolean", "true/false", "true") + row("", "Odd", "Odd", "vector", "", "") +
        row("o", "Data.", "Data.", "object", "-", "-") +
        row("", "Data.Speed", "Speed", "real", "[0.000..1.500]", "1.000") +
        row("o", "Data.SFX.{i}.", "Data.SFX.{i}.", "object", "-", "-") +
        row("", "Data.SFX.{i}.File", "File", "filename", "(264)", "data/base/sfx/a.wav") +
        row("o", "List.[i].", "List.[i].", "object", "-", "-") +
        row("", "List.[i].X", "X", "enum", "<UL>\n<LI>a</LI>\n<LI>b</LI>\n</UL>\n", "a");
    EXPECT_EQ(written, wholePage(styleSheet, items, rows));
}

TEST_F(DatamodelDocTest, FailuresStillGiveAPage)
{
    // Without the stylesheet, the page is still written with an empty STYLE element, and an error
    // is logged.
    std::remove("misc/docs/style.css");
    const std::string written = page(R"({"Volume": {"@attr": {"type": "integer", "min": 0, "max": 10}}})");
    // Without a root type, both the contents list and the table body stay empty.
    EXPECT_EQ(written, wholePage("", "", "")) << "a root without a type lists nothing";
    EXPECT_TRUE(logged("ERR", "Failed to include file: misc/docs/style.css"));

    json_t* model = parse("{}");
    // An output folder that does not exist only logs an error; nothing else is checked after it.
    DataStore::writeDocumentation(model, "missing/datamodel.html");
    EXPECT_TRUE(logged("ERR", "Error opening file: 'missing/datamodel.html'"));
    json_decref(model);
}

TEST_F(DatamodelDocTest, ToolWritesThePageOfAFixture)
{
    // The source tree's own docs folder is copied in. The old page is then removed, so every check
    // below reads a page that the tool has just written.
    copyFixture("docs");
    test::copyTree(std::string(ORBISCA_SOURCE_DIR) + "/misc/docs", "misc/docs");
    std::remove("misc/docs/datamodel.html");
    ASSERT_TRUE(test::readFile(docTool).size() > 0) << "build the datamodel_doc tool first";
    // The tool takes the folder to document as its only argument, and it must exit with 0; its
    // standard output is discarded.
    ASSERT_EQ(std::system((docTool + " " + scratch->path() + " >/dev/null").c_str()), 0);

    const std::string written = test::readFile("misc/docs/datamodel.html");
    const std::string style = test::readFile(std::string(ORBISCA_SOURCE_DIR) + "/misc/docs/style.css");
    // Only fragments are searched for here, because the fixture's full page is large: the real
    // stylesheet copied in, and two rows showing that traits and the filename prefix were applied.
    EXPECT_NE(written.find("<STYLE type='text/css'>\n" + style + "</STYLE>\n"), std::string::npos);
    EXPECT_NE(written.find(row("", "Volume", "Volume", "integer", "[0..10]", "5")), std::string::npos);
    EXPECT_NE(written.find(row("", "Data.SFX.{i}.Name", "Name", "string", "(32)", "nobody")), std::string::npos)
        << "traits are applied";
    EXPECT_NE(written.find(row("", "Data.SFX.{i}.File", "File", "filename", "(264)", "data/base/sfx/none.wav")),
              std::string::npos);
}

// The tool may run where a player plays, even beside a running game: the
// player's files (here with sums that a game would refuse) are only read,
// nothing is copied or written but the page, no log.txt is made, and the
// page is the one made without them.
TEST_F(DatamodelDocTest, ToolLeavesThePlayersFilesAlone)
{
    ASSERT_TRUE(test::readFile(docTool).size() > 0) << "build the datamodel_doc tool first";
    // Both folders start as identical copies of the fixture and share one stylesheet, so any
    // difference between their pages can only come from the player's files.
    const std::string fixture = std::string(ORBISCA_TEST_DIR) + "/fixtures/datamodel/docs";
    for (const char* folder : {"bare", "played"}) {
        test::copyTree(fixture, folder);
        test::writeFile(std::string(folder) + "/misc/docs/style.css", styleSheet);
    }
    test::writeFile("played/settings.json", R"({"Volume": 3, "Window": {"Width": 1024}})");
    test::writeFile("played/save.json", R"({"Map": "Cave", "Flags": {"MetGuide": true}})");
    test::writeFile("played/records.json", R"({"Achievements": {"Easy": true}})");
    test::writeFile("played/checksum.json", R"({"save.json": 12, "records.json": 34})");
    // The snapshot is taken after every player file is written and before either tool run.
    const std::map<std::string, std::string> before = filesUnder("played");

    for (const char* folder : {"bare", "played"}) {
        SCOPED_TRACE(folder);
        // Both outputs are discarded so that the tool's messages do not fill the test log.
        ASSERT_EQ(std::system((docTool + " " + folder + " >/dev/null 2>&1").c_str()), 0);
    }
    std::map<std::string, std::string> after = filesUnder("played");
    // The page is the one file that the tool may add, so it is taken out before the snapshots are
    // compared.
    const std::string written = after["played/misc/docs/datamodel.html"];
    after.erase("played/misc/docs/datamodel.html");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::filesystem::exists("bare/log.txt"));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written, test::readFile("bare/misc/docs/datamodel.html"));
}

} // namespace
