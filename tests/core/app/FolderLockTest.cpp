#include "core/app/FolderLock.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>

using namespace zev;

// A second process takes the lock only once the first is gone, and the first
// is killed, not ended: the system lets the lock go all the same.
TEST(FolderLock, HeldByAnotherProcessUntilItDies)
{
    test::ScratchDir dir("folder-lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FolderLock lock;
        const char taken = lock.taken() ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) {
            _exit(1);
        }
        pause();
        _exit(0);
    }
    close(ready[1]);
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    EXPECT_EQ(taken, 'y');
    {
        FolderLock second;
        EXPECT_FALSE(second.taken());
        EXPECT_TRUE(second.heldElsewhere());
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    FolderLock after;
    EXPECT_TRUE(after.taken());
    EXPECT_FALSE(after.heldElsewhere());
    EXPECT_EQ(test::readFile(FolderLock::fileName), "") << "the lock file is never written";
}

TEST(FolderLock, LinkAtTheLockFileIsNotFollowed)
{
    test::ScratchDir dir("folder-lock-link");
    ASSERT_EQ(symlink("elsewhere", FolderLock::fileName), 0);
    FolderLock lock;
    EXPECT_FALSE(lock.taken());
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_EQ(lock.error(), ELOOP);
    EXPECT_NE(access("elsewhere", F_OK), 0) << "nothing is made through the link";
}
