// The real game binary, started as a player starts it, and closed through its
// window as a player closes it.
#include "core/app/Version.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// Waits for the child to end; -1 when it is still running after the limit.
int waitForExit(pid_t pid, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

// The game's environment, with leak reports written to files instead of
// failing the exit code: Mesa unloads its driver before the report, so its own
// small leaks cannot be told apart by name. leakedByGame reads the files.
std::vector<std::string> gameEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "LSAN_OPTIONS=", 13) != 0) {
            entries.push_back(*entry);
        }
    }
    const char* options = std::getenv("LSAN_OPTIONS");
    std::string lsan = std::string("LSAN_OPTIONS=") + (options != nullptr ? options : "");
    lsan += ":exitcode=0:log_path=" + std::filesystem::current_path().string() + "/leaks";
    entries.push_back(lsan);
    return entries;
}

// A frame symbolized into one of the game's source folders. The binary's
// own path is no sign: the build lives in the source tree, and a frame of a
// library unloaded before the report is named after the module mapped just
// below it, which may be the game.
bool framesInSources(const std::string& report)
{
    for (const char* folder : {"platform", "core", "world", "arcade", "interface", "game"}) {
        if (report.find(std::string(ORBISCA_SOURCE_DIR) + "/" + folder + "/") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A leak report with a frame in the game's own sources.
std::string leakedByGame()
{
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("leaks", 0) != 0) {
            continue;
        }
        const std::string report = test::readFile(name);
        if (framesInSources(report)) {
            return report;
        }
    }
    return std::string();
}

} // namespace

TEST(GameProcess, OpensItsWindowAndShutsDownCleanlyOnACloseRequest)
{
    ORBISCA_REQUIRE_DISPLAY();
    test::ScratchDir dir("game-process");
    test::copyGameData(test::shippedGameData);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    const std::string game = std::string(ORBISCA_BINARY_DIR) + "/orbisca3";
    char* const arguments[] = {const_cast<char*>(game.c_str()), nullptr};
    std::vector<std::string> environment = gameEnvironment();
    std::vector<char*> variables;
    for (std::string& variable : environment) {
        variables.push_back(variable.data());
    }
    variables.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, game.c_str(), nullptr, nullptr, arguments, variables.data()), 0) << game;

    Window window = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (window == 0 && std::chrono::steady_clock::now() < end && waitpid(pid, nullptr, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findWindow(display, gameTitle);
    }
    if (window == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        XCloseDisplay(display);
        FAIL() << "no window titled \"" << gameTitle << "\" appeared";
    }

    requestClose(display, window);
    const int exitCode = waitForExit(pid, std::chrono::seconds(60));
    if (exitCode == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    ASSERT_EQ(exitCode, 0) << "the game must end through its normal shut-down";
    EXPECT_EQ(leakedByGame(), "") << "the game's own code leaks";

    json_t* settings = json_load_file("settings.json", 0, nullptr);
    EXPECT_NE(settings, nullptr) << "the settings are written at shut-down";
    json_decref(settings);
    EXPECT_NE(access("steam_appid.txt", F_OK), 0) << "the store id file is removed at shut-down";

    // The shipped data starts clean: the store's absence is the only warning.
    const std::string log = test::readFile("log.txt");
    EXPECT_EQ(log.find("[ ERR  ]"), std::string::npos) << log;
    size_t warnings = 0;
    for (size_t at = log.find("[ WARN ]"); at != std::string::npos; at = log.find("[ WARN ]", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << log;
    EXPECT_NE(log.find("[ WARN ]: Steam is not running\n"), std::string::npos) << log;
}
