#include "core/app/FolderLock.h"

#include "support/PlayerFiles.h"
#include "support/TestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace zev;

namespace {

// The name of the lock file earlier versions kept; a player may still have
// one, or anything else, at that name.
const char* const oldLockFile = "orbisca3.lock";

// A child process that takes the lock, opens and closes the folder again as
// the checksums do when they sync it, says whether it holds the lock and
// waits to be killed.
class Holder {
public:
    Holder()
    {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            FolderLock lock;
            const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            fsync(folder);
            close(folder);
            const char taken = lock.taken() ? 'y' : 'n';
            if (write(ready[1], &taken, 1) != 1) {
                _exit(1);
            }
            pause();
            _exit(0);
        }
        close(ready[1]);
        if (pid > 0 && read(ready[0], &answer, 1) != 1) {
            answer = 0;
        }
        close(ready[0]);
    }

    ~Holder() { kill(); }

    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool holds() const { return answer == 'y'; }

    // The system lets the lock go however the process ends.
    void kill()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
    char answer = 0;
};

bool replaceByFolder()
{
    return unlink(oldLockFile) == 0 && mkdir(oldLockFile, 0755) == 0;
}

bool replaceByLink()
{
    unlink(oldLockFile);
    return symlink("elsewhere", oldLockFile) == 0;
}

std::set<std::string> namesInFolder()
{
    std::set<std::string> names;
    DIR* folder = opendir(".");
    for (const dirent* entry = folder != nullptr ? readdir(folder) : nullptr; entry != nullptr;
         entry = readdir(folder)) {
        names.insert(entry->d_name);
    }
    if (folder != nullptr) {
        closedir(folder);
    }
    return names;
}

} // namespace

// Whatever a player does to a file of the folder while copy A runs, copy B
// is refused: the lock is the folder itself. Nothing is made, removed or
// changed in the folder. Copy B meets file permissions as a player does.
TEST(FolderLock, ASecondProcessIsRefusedWhateverStandsAtTheOldLockFile)
{
    struct Case {
        const char* name;
        void (*before)();
        // False when the change could not be made.
        bool (*whileHeld)();
        // The old lock file's mode while copy B starts, if other than it is.
        std::optional<mode_t> mode;
    };
    const auto makeOldLock = [] { test::writeFile(oldLockFile, ""); };
    const Case cases[] = {
        {"an empty folder",                 [] {},       [] { return true; },                     {}},
        {"the old lock file deleted",       makeOldLock, [] { return unlink(oldLockFile) == 0; }, {}},
        {"the old lock file made a folder", makeOldLock, replaceByFolder,                         {}},
        {"the old lock file of mode 000",   makeOldLock, [] { return true; },                     0 },
        {"a link at its name",              [] {},       replaceByLink,                           {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir("folder-lock");
        c.before();
        Holder first;
        EXPECT_TRUE(first.holds());
        EXPECT_TRUE(c.whileHeld()) << "the change was not made";
        std::optional<test::FileMode> mode;
        if (c.mode) {
            mode.emplace(oldLockFile, *c.mode);
        }
        struct stat before;
        const bool oldLockThere = lstat(oldLockFile, &before) == 0;
        const std::set<std::string> names = namesInFolder();
        {
            test::FilePermissionsApply asAPlayer;
            FolderLock second;
            EXPECT_FALSE(second.taken());
            EXPECT_TRUE(second.heldElsewhere());
        }
        EXPECT_EQ(namesInFolder(), names);
        struct stat after;
        const bool oldLockStill = lstat(oldLockFile, &after) == 0;
        EXPECT_EQ(oldLockStill, oldLockThere);
        if (oldLockThere && oldLockStill) {
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        first.kill();
    }
}

// The first process is killed, not ended: the system lets the lock go all
// the same, and an old lock file stays where it was.
TEST(FolderLock, HeldByAnotherProcessUntilItDies)
{
    test::ScratchDir dir("folder-lock-kill");
    test::writeFile(oldLockFile, "");
    Holder first;
    ASSERT_TRUE(first.holds());
    EXPECT_TRUE(FolderLock().heldElsewhere());
    first.kill();
    FolderLock after;
    EXPECT_TRUE(after.taken());
    EXPECT_FALSE(after.heldElsewhere());
    EXPECT_EQ(namesInFolder(), (std::set<std::string>{".", "..", oldLockFile}));
}
