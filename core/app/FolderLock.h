#pragma once

namespace zev {

// One copy of the game per working folder: two would write over each other's
// log, save and records. An exclusive lock on a file of the folder, which the
// system lets go when the process ends, however it ends, so a crash never
// leaves it behind. The file itself is never written.
class FolderLock {
public:
    static constexpr const char* fileName = "orbisca3.lock";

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
