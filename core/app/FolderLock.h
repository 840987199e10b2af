#pragma once

namespace zev {

// One copy of the game per working folder: two would write over each other's
// log, save and records. An exclusive lock on the folder itself, so no file
// that a player deletes, replaces or locks away can let a second copy in; the
// system lets it go when the process ends, however it ends, so a crash never
// leaves it behind. Nothing is created or written.
class FolderLock {
public:
    // Tries to take the lock at once.
    FolderLock();
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool taken() const { return descriptor >= 0; }
    // Another process holds the lock.
    bool heldElsewhere() const { return held; }
    // Why the lock could not be taken when nobody else holds it (errno).
    int error() const { return failure; }

private:
    int descriptor;
    bool held;
    int failure;
};

} // namespace zev
