#include "core/app/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <sys/file.h>

namespace zev {

// flock, never a POSIX record lock: those are dropped when the process closes
// any descriptor of the folder, and the checksums open and close "." to sync
// it. A flock belongs to this descriptor alone.
FolderLock::FolderLock()
    : descriptor(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    , held(false)
    , failure(0)
{
    if (descriptor < 0) {
        failure = errno;
        return;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        failure = errno;
        held = failure == EWOULDBLOCK;
        close(descriptor);
        descriptor = -1;
    }
}

FolderLock::~FolderLock()
{
    if (descriptor >= 0) {
        close(descriptor);
    }
}

} // namespace zev
