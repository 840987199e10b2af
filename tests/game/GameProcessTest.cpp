// The real game binary, started as a player starts it, and closed through its
// window as a player closes it.
#include "core/app/Version.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Last: Xlib's macros clash with the test framework's names.
#include <X11/Xlib.h>

extern char** environ;

using namespace zev;

namespace {

// Other tests share the display: a window listed by the query may be gone
// before its name is read. Xlib's default handler would end the test for it.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Finds a top-level window by its title; 0 when there is none.
Window findWindow(Display* display, const char* title)
{
    XSetErrorHandler(ignoreXErrors);
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

// What a window manager sends when the player clicks the close button.
void requestClose(Display* display, Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The game's environment, with leak reports written to files in `leaks`
// (see leakReports). `extra` ("NAME=value") replaces what the suite set.
std::vector<std::string> gameEnvironment(const std::string& leaks, const std::vector<std::string>& extra)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        bool replaced = variable.rfind("LSAN_OPTIONS=", 0) == 0;
        for (const std::string& own : extra) {
            replaced = replaced || variable.rfind(own.substr(0, own.find('=') + 1), 0) == 0;
        }
        if (!replaced) {
            entries.push_back(variable);
        }
    }
    const char* options = std::getenv("LSAN_OPTIONS");
    std::string lsan = std::string("LSAN_OPTIONS=") + (options != nullptr ? options : "");
    lsan += ":log_path=" + leaks;
    entries.push_back(lsan);
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The real game, started as a player starts it in the working folder; with
// a `console` file, its standard output and error go there. Killed if the
// test ends while it still runs.
class GameChild {
public:
    explicit GameChild(const std::string& console = "", const std::vector<std::string>& extra = {},
                       const std::string& leaks = std::filesystem::current_path().string() + "/leaks")
    {
        const std::string game = std::string(ORBISCA_BINARY_DIR) + "/orbisca3";
        char* const arguments[] = {const_cast<char*>(game.c_str()), nullptr};
        std::vector<std::string> environment = gameEnvironment(leaks, extra);
        std::vector<char*> variables;
        for (std::string& variable : environment) {
            variables.push_back(variable.data());
        }
        variables.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!console.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        }
        // The stop signals as a desktop or a terminal leaves them, whatever
        // started the suite: a background job ignores SIGINT.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaddset(&stopSignals, signal);
        }
        posix_spawnattr_setsigdefault(&attributes, &stopSignals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid, game.c_str(), &actions, &attributes, arguments, variables.data()) != 0) {
            pid = 0;
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~GameChild()
    {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;

    // Its window, once it shows; 0 when none came or the game ended first.
    Window waitForWindow(Display* display)
    {
        Window window = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (window == 0 && std::chrono::steady_clock::now() < end && waitpid(pid, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            window = findWindow(display, gameTitle);
        }
        return window;
    }

    // Its exit status; -1 when it still runs after the limit.
    int waitForExit(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    pid_t pid = 0;

private:
    bool ended = false;
};

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// A key held for a moment through the X server, long enough for a frame to
// see it held.
void press(const char* key, const char* seconds = "0.1")
{
    run(std::string("xdotool keydown ") + key + " sleep " + seconds + " keyup " + key);
}

// Every leak report of the games started here. Only the libraries' own
// leaks are suppressed (tests/lsan.supp), so any report is a leak of ours.
std::string leakReports()
{
    std::string reports;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("leaks", 0) == 0) {
            reports += test::readFile(name);
        }
    }
    return reports;
}

// The folder's own files by name and content.
std::map<std::string, std::string> filesOfFolder()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        files[name] = entry.is_regular_file() ? test::readFile(name) : std::string("(folder)");
    }
    return files;
}

// A scratch folder with the shipped data for the games started in it, and
// the display they open their windows on.
class GameProcess : public testing::Test {
protected:
    void SetUp() override
    {
        ORBISCA_REQUIRE_DISPLAY();
        outside = std::filesystem::current_path().string();
        scratch = std::make_unique<test::ScratchDir>(testing::UnitTest::GetInstance()->current_test_info()->name());
        test::copyGameData(test::shippedGameData);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }

    void TearDown() override
    {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        scratch.reset();
    }

    // The game's window; the test fails when none shows.
    Window windowOf(GameChild& game)
    {
        const Window window = game.pid > 0 ? game.waitForWindow(display) : 0;
        EXPECT_NE(window, 0u) << "no window titled \"" << gameTitle << "\" appeared";
        return window;
    }

    // The folder the test started in, outside the game's.
    std::string outside;
    std::unique_ptr<test::ScratchDir> scratch;
    Display* display = nullptr;
};

} // namespace

TEST_F(GameProcess, OpensItsWindowAndShutsDownCleanlyOnACloseRequest)
{
    GameChild game;
    const Window window = windowOf(game);
    ASSERT_NE(window, 0u);
    requestClose(display, window);
    ASSERT_EQ(game.waitForExit(std::chrono::seconds(60)), 0) << "the game must end through its normal shut-down";
    EXPECT_EQ(leakReports(), "");

    json_t* settings = json_load_file("settings.json", 0, nullptr);
    EXPECT_NE(settings, nullptr) << "the settings are written at shut-down";
    json_decref(settings);
    EXPECT_NE(access("steam_appid.txt", F_OK), 0) << "the store id file is removed at shut-down";

    // The shipped data starts clean: the store's absence is the only warning.
    const std::string log = test::readFile("log.txt");
    EXPECT_EQ(log.find("[ ERR  ]"), std::string::npos) << log;
    EXPECT_EQ(test::countLogProblems(), 1) << log;
    EXPECT_NE(log.find("[ WARN ]: Steam is not running\n"), std::string::npos) << log;
}

// A desktop's logout sends SIGTERM: the game ends as on a close request,
// through the shut-down that writes settings.json (here with every default
// the loader filled in around the player's window size).
TEST_F(GameProcess, ASignalToStopEndsItThroughTheNormalShutDown)
{
    test::writeFile("settings.json", R"({"Window": {"Width": 1000, "Height": 700}})");
    GameChild game;
    ASSERT_NE(windowOf(game), 0u);
    kill(game.pid, SIGTERM);
    ASSERT_EQ(game.waitForExit(std::chrono::seconds(60)), 0);
    EXPECT_EQ(leakReports(), "");

    json_t* settings = json_load_file("settings.json", 0, nullptr);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(settings, "Window"), "Width")), 1000);
    EXPECT_TRUE(json_is_integer(json_object_get(json_object_get(settings, "Audio"), "Sound")))
        << "written at shut-down: " << test::readFile("settings.json");
    json_decref(settings);
    EXPECT_NE(access("steam_appid.txt", F_OK), 0);
}

// As on a desktop without a sound card: OpenAL finds no device. The title
// gives way to Jump, the menu's first rows start a new game on it, and in
// the first level the guide beside the spawn sets his flag when the player
// walks up to him and presses Up, which the save shows.
TEST_F(GameProcess, PlaysTheTitleAndALevelQuietlyWithoutASoundDevice)
{
    if (!run("command -v xdotool >/dev/null 2>&1")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    GameChild game("console.txt", {"ALSOFT_DRIVERS=nosuchdriver"});
    const Window window = windowOf(game);
    ASSERT_NE(window, 0u) << test::readFile("console.txt");
    run("xdotool windowfocus --sync " + std::to_string(window));
    for (int i = 0; i < 60 && access("save.json", F_OK) != 0; ++i) {
        press("space");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    bool met = false;
    for (int i = 0; i < 100 && !met; ++i) {
        press("Right", "0.04");
        press("Up");
        met = test::readFile("save.json").find("\"MetGuide\": true") != std::string::npos;
    }
    EXPECT_TRUE(met) << "the level was not played: " << test::readFile("save.json");

    requestClose(display, window);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(60)), 0);
    // A bound against a hang, not a speed target.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));

    const std::string console = test::readFile("console.txt");
    EXPECT_LT(console.size(), 4096u) << console.substr(0, 4096);
    EXPECT_EQ(console.find("Sanitizer"), std::string::npos) << console.substr(0, 4096);
    EXPECT_EQ(console.find("runtime error"), std::string::npos) << console.substr(0, 4096);
    EXPECT_EQ(test::countInLog("[ WARN ]: No sound device: the game plays without sound\n"), 1) << console;
    EXPECT_EQ(test::countInLog("[ WARN ]: SFML: Failed to open the audio device"), 0) << console;
    EXPECT_EQ(leakReports(), "");
}

// The second copy stops before it opens a file of the folder, and the first
// one plays on: its log is not emptied, only ever added to.
TEST_F(GameProcess, ASecondCopyInTheSameFolderSaysSoAndChangesNothing)
{
    GameChild first;
    const Window window = windowOf(first);
    ASSERT_NE(window, 0u);
    const std::map<std::string, std::string> before = filesOfFolder();
    const std::string console = outside + "/second-console.txt";
    int secondExit = -1;
    {
        GameChild second(console, {}, outside + "/second-leaks");
        secondExit = second.waitForExit(std::chrono::seconds(60));
    }
    std::map<std::string, std::string> after = filesOfFolder();
    requestClose(display, window);

    EXPECT_EQ(secondExit, 1);
    EXPECT_EQ(test::readFile(console),
              std::string("Another copy of ") + gameTitle + " is already running in this folder.\n");
    std::filesystem::remove(console);
    ASSERT_EQ(after.count("log.txt"), 1u);
    EXPECT_EQ(after["log.txt"].rfind(before.at("log.txt"), 0), 0u) << after["log.txt"];
    after["log.txt"] = before.at("log.txt");
    EXPECT_EQ(after, before);
    EXPECT_EQ(first.waitForExit(std::chrono::seconds(60)), 0);
}
