#include "support/TestSupport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Mesa unloads its driver when the last GL context goes, and a leak report
// then cannot name the driver's own small leaks. Kept loaded, they match the
// suppressions by the driver's name, and our own leaks stay visible.
struct KeepGraphicsDriverLoaded {
    KeepGraphicsDriverLoaded() { dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE); }
} keepGraphicsDriverLoaded;

} // namespace

namespace zev::test {

ScratchDir::ScratchDir(const std::string& name)
{
    previous = fs::current_path().string();
    dir = (fs::path(ORBISCA_BINARY_DIR) / "scratch" / (name + "-" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(dir, ignored);
}

void writeFile(const std::string& path, const std::string& text)
{
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void copyTree(const std::string& from, const std::string& to)
{
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void copyGameData(const std::string& base)
{
    const fs::path from =
        fs::path(base).is_absolute() ? fs::path(base) : fs::path(ORBISCA_TEST_DIR) / "fixtures" / base;
    fs::remove_all("data");
    copyTree(ORBISCA_SOURCE_DIR "/data/dm", "data/dm");
    copyTree(from.string(), "data/base");
}

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

} // namespace zev::test
