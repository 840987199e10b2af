/*
 * Checks the Settings wrapper around the "Settings" branch of a JSON tree. It covers typed getters
 * that fall back to false, null or 0 on missing or mistyped values, and window mode, style and
 * centred position against a 1920x1080 desktop. It also covers the frame-rate list, key and
 * joystick bindings stored by name, and the write to settings.json when a Settings object is
 * destroyed. The fixture parses a text into tree, builds subject on it, and reaches into
 * subject->node to change values between calls. The last tests start the real services, so that
 * the checks on a loaded settings.json show up in the log.
 */
#include "core/app/Settings.h"

#include "core/data/DataStore.h"
#include "core/input/InputNames.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "support/LogCapture.h"
#include "support/PlayerFiles.h"

#include <SFML/Window/WindowStyle.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

using namespace zev;

namespace {

// Shared by several tests; every getter finds a value here, and the Menu binding holds a key name
// and an empty joystick name that read back as code 0.
const char* const fullTree = R"({"Settings": {
    "Window": {"Fullscreen": false, "Smooth": true, "FrameRate": 144, "Width": 1000, "Height": 700},
    "Game": {"Timer": true, "Cutscenes": false, "Language": "english", "Theme": "Default"},
    "Audio": {"Sound": 7, "Music": 7},
    "Control": {"Jump": {"Key": "SPACE", "Joy": "B 02"}, "Menu": {"Key": "HYPER", "Joy": ""}}}})";

// Desktop mode for the window tests; its 24 bits per pixel differ from the 32 a windowed mode
// gets, so the two results can be told apart.
const sf::VideoMode desktop(1920, 1080, 24);

class SettingsTest : public test::LogCapture {
protected:
    void TearDown() override
    {
        // Deleting subject runs its shut-down write from subject->node, which lies inside tree, so
        // tree is released only after it; tests that delete subject early set it to null.
        delete subject;
        json_decref(tree);
        LogCapture::TearDown();
    }

    // Overwrites tree and subject without freeing earlier ones, so a test calls it once or
    // releases both first, as the unreadable-file test does on each pass.
    Settings& make(const char* text)
    {
        tree = json_loads(text, 0, nullptr);
        subject = new Settings(tree);
        return *subject;
    }

    // Writes a dotted path under the Settings node, such as "Window.Width", so the next getter
    // call sees the new value without rebuilding subject.
    void setWindow(const char* member, json_t* value) { json_object_set_branch(subject->node, member, value); }

    json_t* tree = nullptr;
    Settings* subject = nullptr;
};

} // namespace

TEST_F(SettingsTest, ReadsTypedValues)
{
    Settings& s = make(fullTree);
    EXPECT_FALSE(s.fullscreen());
    EXPECT_TRUE(s.smooth());
    EXPECT_TRUE(s.timer());
    EXPECT_FALSE(s.cutscenes());
    EXPECT_STREQ(s.language(), "english");
    EXPECT_STREQ(s.theme(), "Default");
    // The same stored level 7 reads back as 70 for sound and 21 for music, so the two getters
    // scale differently.
    EXPECT_EQ(s.soundVolume(), 70);
    EXPECT_EQ(s.musicVolume(), 21);
    EXPECT_EQ(s.frameRate(), 144u);
    // Bindings are stored as names and read as codes: "SPACE" gives 57 and "B 02" gives 17.
    EXPECT_EQ(s.key(ACTION_JUMP), 57);
    EXPECT_EQ(s.joystickInput(ACTION_JUMP), 17);
    // Names that are no input, and missing bindings, give code 0.
    EXPECT_EQ(s.key(ACTION_MENU), 0);
    EXPECT_EQ(s.joystickInput(ACTION_MENU), 0);
    EXPECT_EQ(s.key(ACTION_UP), 0);
    // ACTION_COUNT lies past the last action and still reads 0 rather than failing.
    EXPECT_EQ(s.key(ACTION_COUNT), 0);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(SettingsTest, MistypedOrMissingValuesGiveDefaults)
{
    // Every value has the wrong JSON type for its getter: an integer for a bool, a real for an
    // integer, a string for a bool or a number, an integer for a string; none is converted.
    Settings& s = make(R"({"Settings": {
        "Window": {"Smooth": 1, "FrameRate": 60.5},
        "Game": {"Timer": "true", "Language": 5},
        "Audio": {"Sound": 7.5, "Music": "7"}}})");
    EXPECT_FALSE(s.fullscreen());
    EXPECT_FALSE(s.smooth());
    EXPECT_FALSE(s.timer());
    EXPECT_EQ(s.language(), nullptr);
    EXPECT_EQ(s.theme(), nullptr);
    EXPECT_EQ(s.soundVolume(), 0);
    EXPECT_EQ(s.musicVolume(), 0);
    EXPECT_EQ(s.frameRate(), 0u);
}

TEST_F(SettingsTest, TreeWithoutSettingsReadsDefaultsAndWritesNothing)
{
    Settings& s = make(R"({"Data": {}})");
    // With no Settings branch the node is null; every getter and setter below must cope with that,
    // and the delete must skip the file write.
    EXPECT_EQ(s.node, nullptr);
    EXPECT_FALSE(s.smooth());
    EXPECT_EQ(s.language(), nullptr);
    EXPECT_EQ(s.key(ACTION_JUMP), 0);
    s.storeWindowSize(sf::Vector2u(640, 480));
    s.setKey(ACTION_JUMP, 0);
    delete subject;
    subject = nullptr;
    EXPECT_FALSE(fileExists("settings.json"));
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(SettingsTest, WindowModeStyleAndPosition)
{
    Settings& s = make(fullTree);
    const sf::VideoMode windowed = s.videoMode(desktop);
    // Windowed mode takes Width and Height from the settings with 32 bits per pixel, whatever the
    // desktop depth.
    EXPECT_EQ(windowed, sf::VideoMode(1000, 700, 32));
    EXPECT_EQ(s.windowStyle(), static_cast<sf::Uint32>(sf::Style::Default));

    struct Case {
        int width, height, x, y;
    };
    // Position is the integer half of the spare room: (1920-1000)/2=460 and (1080-700)/2=190; for
    // 1001x701 the halves 459.5 and 189.5 truncate to 459 and 189.
    const Case cases[] = {
        {1000, 700,  460, 190},
        {1001, 701,  459, 189},
        {800,  600,  560, 240},
 // wider or higher than the desktop: at the edge, never off it
        {2000, 700,  0,   190},
        {1000, 1200, 460, 0  },
        {1921, 1081, 0,   0  },
        {4096, 4096, 0,   0  },
    };
    for (const Case& c : cases) {
        setWindow("Window.Width", json_integer(c.width));
        setWindow("Window.Height", json_integer(c.height));
        EXPECT_EQ(s.windowPosition(desktop), sf::Vector2i(c.x, c.y)) << c.width << "x" << c.height;
    }

    setWindow("Window.Fullscreen", json_true());
    // Fullscreen takes the desktop mode itself and sits at the origin, whatever size is stored.
    EXPECT_EQ(s.videoMode(desktop), desktop);
    EXPECT_EQ(s.windowStyle(), static_cast<sf::Uint32>(sf::Style::Fullscreen));
    EXPECT_EQ(s.windowPosition(desktop), sf::Vector2i(0, 0));
}

TEST_F(SettingsTest, WindowSizeIsStoredOnlyWhenWindowed)
{
    Settings& s = make(fullTree);
    s.storeWindowSize(sf::Vector2u(1024, 768));
    EXPECT_EQ(s.videoMode(desktop), sf::VideoMode(1024, 768, 32));
    EXPECT_TRUE(json_is_integer(json_object_get_branch(s.node, "Window.Width")));

    setWindow("Window.Fullscreen", json_true());
    // In fullscreen the window is the desktop's size, so storing it would lose the windowed size;
    // the earlier 1024x768 must survive.
    s.storeWindowSize(sf::Vector2u(1920, 1080));
    EXPECT_EQ(json_integer_value(json_object_get_branch(s.node, "Window.Width")), 1024);
    EXPECT_EQ(json_integer_value(json_object_get_branch(s.node, "Window.Height")), 768);
}

TEST_F(SettingsTest, FrameRateChoices)
{
    Settings& s = make(fullTree);
    json_t* choices = s.frameRateChoices();
    json_t* expected = json_loads(R"([
        {"Name": "UI.Menu.Misc.Off", "Value": 0, "Token": true},
        {"Name": "60", "Value": 60, "Token": false},
        {"Name": "120", "Value": 120, "Token": false},
        {"Name": "144", "Value": 144, "Token": false},
        {"Name": "240", "Value": 240, "Token": false}])",
                                  0, nullptr);
    // Off comes first with value 0 and is the only entry flagged as a Token; the compact dump
    // shows the whole list if the comparison fails.
    EXPECT_TRUE(json_equal(choices, expected)) << json_dumps(choices, JSON_COMPACT);
    // The test holds both lists and releases them.
    json_decref(expected);
    json_decref(choices);
}

TEST_F(SettingsTest, BindingsAreStoredByName)
{
    Settings& s = make(fullTree);
    // Code 36 is stored as "ESC", keyNone and joystickInputNone as "...", and joystick input 2 as
    // "Y -".
    s.setKey(ACTION_MENU, 36);
    s.setKey(ACTION_LEFT, keyNone);
    s.setJoystickInput(ACTION_UP, 2);
    s.setJoystickInput(ACTION_DOWN, joystickInputNone);
    // An action out of range must leave the Control object as it was, which the size check below
    // confirms.
    s.setKey(ACTION_COUNT, 36);
    EXPECT_STREQ(json_string_value(json_object_get_branch(s.node, "Control.Menu.Key")), "ESC");
    EXPECT_STREQ(json_string_value(json_object_get_branch(s.node, "Control.Left.Key")), "...");
    EXPECT_STREQ(json_string_value(json_object_get_branch(s.node, "Control.Up.Joy")), "Y -");
    EXPECT_STREQ(json_string_value(json_object_get_branch(s.node, "Control.Down.Joy")), "...");
    EXPECT_EQ(s.key(ACTION_MENU), 36);
    EXPECT_EQ(s.key(ACTION_LEFT), keyNone);
    EXPECT_EQ(s.joystickInput(ACTION_DOWN), joystickInputNone);
    // Jump and Menu were there; the action out of range added nothing.
    EXPECT_EQ(json_object_size(json_object_get(s.node, "Control")), 5u);
}

TEST_F(SettingsTest, WrittenSortedAtShutDownAndReadBack)
{
    // isFirstRun is true here, and false below once settings.json exists.
    EXPECT_TRUE(make(R"({"Settings": {"Window": {"Width": 800, "Height": 600}, "Audio": {"Sound": 7}}})").isFirstRun());
    subject->storeWindowSize(sf::Vector2u(1000, 700));
    subject->setKey(ACTION_JUMP, 57);
    // Deleting the Settings writes settings.json with sorted keys and four-space indents, holding
    // only the values the tree has; no defaults are added.
    delete subject;
    subject = nullptr;

    EXPECT_EQ(test::readFile("settings.json"), R"({
    "Audio": {
        "Sound": 7
    },
    "Control": {
        "Jump": {
            "Key": "SPACE"
        }
    },
    "Window": {
        "Height": 700,
        "Width": 1000
    }
})");
    // No settings.json.tmp may be left beside the written file.
    EXPECT_FALSE(fileExists("settings.json.tmp"));

    json_t* stored = json_load_file("settings.json", 0, nullptr);
    // The "o" format in json_pack takes over the reference from json_load_file, so releasing next
    // also frees stored.
    json_t* next = json_pack("{s:o}", "Settings", stored);
    {
        // Scoped so this Settings is destroyed, and writes its file, before next is released.
        Settings again(next);
        EXPECT_FALSE(again.isFirstRun());
        // The stored 1000x700 centres to (460, 190), as in the window test.
        EXPECT_EQ(again.windowPosition(desktop), sf::Vector2i(460, 190));
        EXPECT_EQ(again.key(ACTION_JUMP), 57);
        EXPECT_EQ(again.soundVolume(), 70);
    }
    json_decref(next);
}

// A settings.json value that the schema refuses takes its default, with one
// WARN; a window beyond 4096 pixels is refused like any other bad value, and
// one of 4096 is kept (no warning given: null).
TEST_F(SettingsTest, BadValuesInTheFileTakeTheirDefaults)
{
    // The shipped game data brings the rules that each settings.json value is checked against.
    test::copyGameData(test::shippedGameData);
    struct Case {
        const char* file;
        const char* key;
        json_int_t read; // what the settings hold after loading
        const char* warning;
    };
    const Case cases[] = {
        {R"({"Window": {"Width": 4096, "Height": 4096}})", "Window.Height",    4096, nullptr                                            },
        {R"({"Window": {"Width": 16384}})",                "Window.Width",     800,  "Value 'Width' is more than maximum (16384 > 4096)"},
        {R"({"Window": {"Height": 4097}})",                "Window.Height",    600,  "Value 'Height' is more than maximum (4097 > 4096)"},
        {R"({"Window": {"Width": 63}})",                   "Window.Width",     800,  "Value 'Width' is less than minimum (63 < 64)"     },
        {R"({"Window": {"FrameRate": 1001}})",             "Window.FrameRate", 60,
         "Value 'FrameRate' is more than maximum (1001 > 1000)"                                                                         },
        {R"({"Audio": {"Sound": 11}})",                    "Audio.Sound",      7,    "Value 'Sound' is more than maximum (11 > 10)"     },
        {R"({"Audio": {"Music": "7"}})",                   "Audio.Music",      7,    "Value 'Music' must be an integer"                 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::writeFile("settings.json", c.file);
        // Each case gets a fresh log and freshly started services, so each load reads only this
        // case's file.
        services.rebuild(test::SERVICE_LOG);
        services.start(test::only({test::SERVICE_CHECKSUM, test::SERVICE_DATA_STORE, test::SERVICE_SETTINGS}));
        // settings is the object filled by the started settings service; its node holds the value
        // as loaded, already replaced by the default where it was refused.
        EXPECT_EQ(json_integer_value(json_object_get_branch(settings->node, c.key)), c.read);
        if (c.warning != nullptr) {
            EXPECT_EQ(countLines("WARN", c.warning), 1) << logText();
        }
        EXPECT_EQ(problemLines(), c.warning != nullptr ? 1 : 0) << logText();
        // Stopping everything from the checksum service down lets the next case start the services
        // again.
        services.stopFrom(test::SERVICE_CHECKSUM);
    }
}

// A settings.json that is there but cannot be read stays the player's: the
// loader has said why, and the shut-down leaves it alone.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    namespace fs = std::filesystem;
    const char* const text = "{\"Audio\": {\"Sound\": 2}}";
    // Three kinds of thing stand at the path in turn: an unreadable regular file, a directory and
    // a FIFO; none can be read as JSON, and each must keep its type through the shut-down.
    for (const fs::file_type type : {fs::file_type::regular, fs::file_type::directory, fs::file_type::fifo}) {
        fs::remove_all("settings.json");
        if (type == fs::file_type::regular) {
            test::writeFile("settings.json", text);
        } else if (type == fs::file_type::directory) {
            fs::create_directory("settings.json");
        } else {
            mkfifo("settings.json", 0644);
        }
        {
            // The regular file is there, but unreadable.
            test::FileMode unreadable("settings.json", type == fs::file_type::regular ? 0 : 0755);
            // Leaving this scope must give the file back a readable mode, or readFile below could
            // not compare the text.
            test::FilePermissionsApply asAPlayer;
            make(fullTree);
            // Something exists at the path, so this is no first run, even though nothing could be
            // read.
            EXPECT_FALSE(subject->isFirstRun());
            delete subject;
            subject = nullptr;
        }
        // symlink_status looks at the path itself, so a directory or FIFO replaced by a regular
        // file would fail here.
        EXPECT_EQ(fs::symlink_status("settings.json").type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(test::readFile("settings.json"), text);
        }
        // make builds a new tree on each pass; it is released and nulled so TearDown does not
        // release it again.
        json_decref(tree);
        tree = nullptr;
    }
    EXPECT_EQ(problemLines(), 0);
}
