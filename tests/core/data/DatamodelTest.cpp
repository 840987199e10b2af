/*
 * Tests for the datamodel store: the readers of a node's @attr members, copied defaults, traits,
 * class rules, link fallbacks, and save-game data filled from defaults. The fixture loads a named
 * fixture into store; data() and modelAt() dump a branch of the loaded data or of the model. An
 * absent branch dumps as "(none)". Most tests also count logged problem lines, so that a case must
 * give exactly the errors it lists and no others.
 */
#include "core/data/SchemaAttributes.h"
#include "support/DatamodelFixture.h"
#include "support/PlayerFiles.h"

#include <filesystem>
#include <functional>
#include <vector>

using namespace zev;

namespace {

class DatamodelTest : public test::DatamodelFixture {
protected:
    std::string data(const char* path) { return dump(json_object_get_branch(store->data, path)); }
    std::string modelAt(const char* path) { return dump(json_object_get_branch(store->model, path)); }
};

TEST_F(DatamodelTest, AttributeReaders)
{
    // One reader case: the node's JSON text, the reader, its expected result, and every error line
    // that the read must log.
    struct Case {
        const char* node;
        std::function<double(const json_t*)> read;
        double expected;
        std::vector<const char*> errors;
    };
    // Each reader is wrapped so that types, containers, lengths, integers and reals all share one
    // callable returning double.
    const auto type = [](const json_t* n) { return attrType(n); };
    const auto container = [](const json_t* n) { return attrContainer(n); };
    const auto maxLength = [](const json_t* n) { return attrMaxLength(n); };
    const auto minInteger = [](const json_t* n) { return attrMinInteger(n); };
    const auto maxInteger = [](const json_t* n) { return attrMaxInteger(n); };
    const auto maxReal = [](const json_t* n) { return attrMaxReal(n); };
    // Fallbacks seen here: a missing @attr gives container CONTAINER_SIMPLE and length 128, plus
    // an error. A missing min or max gives 0. {} logs two errors for one read. The max of 0.1 is
    // compared with 0.1f, so the real reader gives float precision.
    const std::vector<Case> cases = {
        {R"({})",                                type,       0,                {"Cannot find @attr object", "Cannot find 'type' in @attr object"}},
        {R"({"@attr": {}})",                     type,       0,                {"Cannot find 'type' in @attr object"}                            },
        {R"({"@attr": {"type": "vector"}})",     type,       0,                {"Unknown type: 'vector'"}                                        },
        {R"({"@attr": {"type": "enum"}})",       type,       ATTR_ENUM,        {}                                                                },
        {R"({"@attr": {}})",                     container,  CONTAINER_SIMPLE, {}                                                                },
        {R"({})",                                container,  CONTAINER_SIMPLE, {"Cannot find @attr object"}                                      },
        {R"({"@attr": {"container": "list"}})",  container,  0,                {"Unknown container: 'list'"}                                     },
        {R"({"@attr": {"container": "multi"}})", container,  CONTAINER_MULTI,  {}                                                                },
        {R"({"@attr": {}})",                     maxLength,  128,              {}                                                                },
        {R"({})",                                maxLength,  128,              {"Cannot find @attr object"}                                      },
        {R"({"@attr": {"maxlen": 16}})",         maxLength,  16,               {}                                                                },
        {R"({"@attr": {}})",                     minInteger, 0,                {"Cannot find 'min' value in @attr"}                              },
        {R"({})",                                minInteger, 0,                {"Cannot find @attr object"}                                      },
        {R"({"@attr": {"max": 2147483647}})",    maxInteger, 2147483647,       {}                                                                },
        {R"({"@attr": {}})",                     maxReal,    0,                {"Cannot find 'max' value in @attr"}                              },
        {R"({"@attr": {"max": 0.1}})",           maxReal,    0.1f,             {}                                                                },
        {R"({"@attr": {"max": 3}})",             maxReal,    3,                {}                                                                },
    };
    for (const Case& c : cases) {
        json_t* node = parse(c.node);
        const int before = problemLines();
        EXPECT_EQ(c.read(node), c.expected) << c.node;
        // The count difference makes an unlisted extra error fail the case, not just a missing
        // one.
        EXPECT_EQ(problemLines() - before, static_cast<int>(c.errors.size())) << c.node;
        for (const char* error : c.errors) {
            EXPECT_TRUE(logged("ERR", error)) << c.node << ": " << error;
        }
        json_decref(node);
    }
}

TEST_F(DatamodelTest, DefaultsAreCopiesAndFilenamesGoBelowTheBase)
{
    json_t* node = parse(R"({"@attr": {"type": "filename", "default": "gfx/a.png"}})");
    // attrDefault hands back a reference that the caller releases. For a filename, the text gains
    // the data/base/ prefix.
    json_t* value = attrDefault(node);
    EXPECT_EQ(dump(value), R"("data/base/gfx/a.png")");
    json_decref(value);
    json_decref(node);

    node = parse(R"({"@attr": {"type": "filename", "default": 5}})");
    // A filename default that is not text gives null.
    EXPECT_EQ(attrDefault(node), nullptr);
    json_decref(node);

    node = parse(R"({"@attr": {"type": "string", "container": "array", "default": ["a"]}})");
    value = attrDefault(node);
    EXPECT_EQ(dump(value), R"(["a"])");
    // The array default is a different object from the one in the model, so changing the result
    // cannot change the model.
    EXPECT_NE(value, json_object_get(json_object_get(node, "@attr"), "default"));
    json_decref(value);
    json_decref(node);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(DatamodelTest, TraitsAreSetInOrder)
{
    // The traits fixture covers ordered traits, a trait replacing @attr, a bad traits value, a
    // wrong list item and an unknown trait name.
    loadFixture("traits");
    EXPECT_EQ(modelAt("Hero.Count.@attr.default"), "2") << "the last trait wins over the node's own member";
    EXPECT_EQ(modelAt("Hero.Name.@attr.default"), R"("nobody")");
    EXPECT_EQ(modelAt("Level.@attr.type"), R"("integer")") << "a trait may replace the node's @attr";
    EXPECT_EQ(modelAt("Odd.Name.@attr.type"), R"("string")");
    EXPECT_EQ(modelAt("Broken.Name"), "(none)");

    // Exactly one missing-@attr error is logged, from the model root, which the notes tie to a
    // single read.
    EXPECT_EQ(countLines("ERR", "Cannot find @attr object"), 1) << "the model root, read once";
    EXPECT_TRUE(logged("ERR", "Traits object should be an array"));
    EXPECT_TRUE(logged("ERR", "Traits list contains wrong object"));
    EXPECT_TRUE(logged("ERR", "Trait 'Nowhere' is not found"));
    EXPECT_TRUE(logged("WARN", "Value 'Count' is more than maximum (150 > 99)"));

    // The loaded data follows the traited model: Count takes the default 2 set by the last trait,
    // and Level is 7.
    EXPECT_EQ(data("Hero.Count"), "2");
    EXPECT_EQ(data("Hero.Name"), R"("nobody")");
    EXPECT_EQ(data("Level"), "7");
    EXPECT_EQ(data("Odd"), R"({"Name":"nobody"})");
    EXPECT_EQ(data("Broken"), "{}");
}

TEST_F(DatamodelTest, ClassRulesAddAndDelete)
{
    loadFixture("classes");
    // Both required parts are added with their default Size of 1, in the order shown.
    EXPECT_EQ(data("Data.Things.One.Parts"), R"({"B":{"Size":1},"A":{"Size":1}})");
    EXPECT_EQ(countLines("ERR", "Object missing 'A' in 'Parts'"), 2);
    EXPECT_EQ(countLines("ERR", "Object missing 'B' in 'Parts'"), 1) << "an entry without the list";
    EXPECT_EQ(countLines("ERR", "Object should not have 'C' in 'Parts'"), 1);
    EXPECT_EQ(data("Data.Things.Two.Parts"), "{}");
    EXPECT_TRUE(logged("ERR", "json_object_get_branch: path is NULL"));
    // Five lines in all: two, one and one from the three checks above, plus the null path error.
    EXPECT_EQ(problemLines(), 5);
}

TEST_F(DatamodelTest, ConditionalClassRule)
{
    // The rule applies only when the entry's Kind equals Value. It then keeps exactly the objects
    // listed for Parts, adding A and removing B.
    json_t* rule = parse(R"({"Param": "Kind", "Value": {"Door": true},
                             "Check": [{"List": "Parts", "Objects": ["A"]}]})");
    struct Case {
        const char* entry;
        const char* after;
    };
    // Only the first entry matches, and its Parts becomes {"A":{}}. A false Door and a missing
    // Kind leave the entries as they were.
    const Case cases[] = {
        {R"({"Kind": {"Door": true}, "Parts": {"B": 1}})",  R"({"Kind":{"Door":true},"Parts":{"A":{}}})"},
        {R"({"Kind": {"Door": false}, "Parts": {"B": 1}})", R"({"Kind":{"Door":false},"Parts":{"B":1}})"},
        {R"({"Parts": {"B": 1}})",                          R"({"Parts":{"B":1}})"                      },
    };
    for (const Case& c : cases) {
        json_t* entry = parse(c.entry);
        DataStore::checkConditionalClass(entry, rule);
        EXPECT_EQ(dump(entry), c.after);
        json_decref(entry);
    }
    // Both counts are one, because each line comes only from the matching entry.
    EXPECT_EQ(countLines("ERR", "Object missing 'A' in 'Parts'"), 1);
    EXPECT_EQ(countLines("ERR", "Object should not have 'B' in 'Parts'"), 1);
    json_decref(rule);
}

TEST_F(DatamodelTest, LinksFallBackToTheirDefaults)
{
    loadFixture("links");
    // A link to a missing object is replaced by the link's default, with a warning. Arrays and
    // objects of links are handled item by item, so only Jump and Chair fall back.
    EXPECT_EQ(data("Data.Hero.Sprite"), R"("Fallback")");
    EXPECT_TRUE(logged("WARN", "Linked object 'Data.Sprites.Run' is not found"));
    EXPECT_EQ(data("Data.Hero.Icons"), R"(["Walk","Fallback"])");
    EXPECT_TRUE(logged("WARN", "Linked object 'Data.Sprites.Jump' is not found"));
    EXPECT_EQ(data("Data.Hero.Poses"), R"({"Stand":"Walk","Sit":"Fallback"})");
    EXPECT_TRUE(logged("WARN", "Linked object 'Data.Sprites.Chair' is not found"));
    EXPECT_EQ(data("Data.Hero.Number"), R"("One")") << "a target of any type counts";
    EXPECT_EQ(data("Data.Hero.Orphan"), R"("Fallback")") << "a link without data finds nothing";
    // A link without data looks its target up under an empty prefix, so the path starts with a
    // dot.
    EXPECT_TRUE(logged("WARN", "Linked object '.Walk' is not found"));
    EXPECT_EQ(data("Data.Hero.Stubborn"), R"("Gone")") << "a default that is not a text changes nothing";
    EXPECT_TRUE(logged("WARN", "Linked object 'Data.Sprites.Gone' is not found"));
    EXPECT_EQ(data("Data.Sprites"), R"({"Fallback":{"Size":1},"Walk":{"Size":3}})");
    // The store holds five problem lines: the five link warnings.
    EXPECT_EQ(problemLines(), 5);
}

TEST_F(DatamodelTest, FreshSaveGame)
{
    loadFixture("savegame");
    // The fresh cache: empty containers, scalar defaults, a filled Stats object, and a filename
    // default with the data/base/ prefix.
    const std::string fresh = R"({"Map":{},"Flags":[],"Timer":0,"Level":"Start","Difficulty":"normal",)"
                              R"("Stats":{"Deaths":0},"Picture":"data/base/gfx/none.png"})";
    EXPECT_EQ(data("Data.Game.Cache"), fresh) << "no save.json: the defaults alone";
    // fillDefaults with a null target builds a new tree from the model alone, and it must equal
    // what the store loaded.
    json_t* built = DataStore::fillDefaults(nullptr, json_object_get_branch(store->model, "Data.Game.Cache"));
    EXPECT_EQ(dump(built), fresh);
    json_decref(built);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(DatamodelTest, MissingGameDataLeavesTheDefaults)
{
    copyFixture("savegame");
    // Deleting data/base removes main.json, so only its one error is logged, and the cache keeps
    // its defaults.
    std::filesystem::remove_all("data/base");
    buildStore();
    EXPECT_EQ(data("Data.Game.Cache.Level"), R"("Start")");
    EXPECT_EQ(data("Data.Game.Cache.Stats"), R"({"Deaths":0})");
    EXPECT_TRUE(logged("ERR", "File not found: 'data/base/json/main.json'"));
    EXPECT_EQ(problemLines(), 1);
}

TEST_F(DatamodelTest, SavedGameIsCompleted)
{
    // The save only has to exist before loadFixture; members that it lacks are filled in from the
    // model.
    test::writeGuardedFile("save.json", R"({"Map": {"Level1": {"Finished": true}}, "Flags": ["Door"],
                                            "Stats": {}, "Level": "Two"})");
    loadFixture("savegame");
    // Defaults are filled at any depth: Level1 gains the empty Items array, and the empty Stats
    // gains Deaths 0.
    EXPECT_EQ(data("Data.Game.Cache.Map"), R"({"Level1":{"Finished":true,"Items":[]}})");
    EXPECT_EQ(data("Data.Game.Cache.Flags"), R"(["Door"])") << "loaded items join the empty default array";
    EXPECT_EQ(data("Data.Game.Cache.Level"), R"("Two")");
    EXPECT_EQ(data("Data.Game.Cache.Stats"), R"({"Deaths":0})");
    // Unset stays absent after the load.
    EXPECT_EQ(data("Data.Game.Cache.Unset"), "(none)");
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(DatamodelTest, PresentMembersAreNeverReplaced)
{
    json_t* model = parse(R"({
        "Stats": {"@attr": {"type": "object"}, "Deaths": {"@attr": {"type": "integer", "default": 0}}},
        "Name": {"@attr": {"type": "string", "default": "x"}},
        "List": {"@attr": {"type": "object", "container": "array"}, "Id": {"@attr": {"type": "integer", "default": 1}}},
        "Bare": {}})");
    // Present members are kept even when their type is wrong: Stats stays 5 and Name stays 7.
    json_t* target = parse(R"({"Stats": 5, "Name": 7, "List": [{}, 3, {"Id": 4}]})");
    DataStore::fillDefaults(target, model);
    // Array items that are objects gain missing defaults, so {} becomes {"Id":1}, while {"Id":4}
    // keeps its value and the item 3 is left as it is.
    EXPECT_EQ(dump(target), R"({"Stats":5,"Name":7,"List":[{"Id":1},3,{"Id":4}]})");
    EXPECT_TRUE(logged("ERR", "Cannot find @attr object")) << "the node without @attr";
    json_decref(target);
    json_decref(model);
}

TEST_F(DatamodelTest, NodesWithoutAttributesNeverCrash)
{
    json_t* model = parse(R"({"Bare": {}, "Scalar": 5, "Hero": {"@attr": {"type": "object"}, "Bare": {}}})");
    json_t* loaded = parse(R"({"Bare": 1, "Scalar": 2, "Hero": {"Bare": [1]}})");
    // Validation drops the loaded members whose model node has no usable @attr: Bare, Scalar and
    // Hero.Bare.
    DataStore::validateObject(loaded, model, "data/base");
    EXPECT_EQ(dump(loaded), R"({"Hero":{}})");
    // Of the model, only Hero gives a default, an empty object.
    json_t* filled = DataStore::fillDefaults(nullptr, model);
    DataStore::resolveLinks(filled, filled, model);
    // Null traits and null classes are passed here; the test needs these calls to return and leave
    // filled unchanged.
    DataStore::applyTraits(model, nullptr);
    DataStore::checkClasses(filled, nullptr);
    EXPECT_EQ(dump(filled), R"({"Hero":{}})");
    json_decref(filled);
    json_decref(loaded);
    json_decref(model);
}

} // namespace
