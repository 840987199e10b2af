#include "core/app/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <sys/file.h>

namespace zev {

// Opened without following a link, and only read: an existing lock file is
// left as it is.
FolderLock::FolderLock()
    : descriptor(open(fileName, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666))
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
