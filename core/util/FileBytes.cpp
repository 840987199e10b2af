/*
 * Reads and writes whole files with POSIX calls. Reading accepts only regular files, checked by
 * stat before opening and by fstat after, and reads in 64 KiB chunks. createFreshFile removes
 * whatever sits at the name and creates a new file exclusively, without following links.
 * writeFreshFile fills and syncs that file, and writeFileSafely does this on a ".tmp" sibling and
 * renames it over the target. On failure the functions return false or -1 and put the strerror
 * text in reason.
 */
#include "core/util/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace zev {

// writeAll writes only through this pointer, so assigning another function of the same signature
// changes every write here.
WriteCall fileWriteCall = ::write;

namespace {

const char* const notRegular = "not a regular file";

bool fail(std::string& reason, int error)
{
    // Puts the strerror text of the code into reason and returns false, so callers can return it
    // directly.
    reason = std::strerror(error);
    return false;
}

// Why `info` is no file to read, or null when it is one: a folder, a pipe
// and a device alike.
const char* refusalOf(const struct stat& info)
{
    return S_ISREG(info.st_mode) ? nullptr : notRegular;
}

bool writeAll(int file, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = fileWriteCall(file, bytes.data() + written, bytes.size() - written);
        // Interrupted writes are retried.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write of zero bytes would loop forever, so it is reported as EIO.
            errno = count == 0 ? EIO : errno;
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

} // namespace

bool readFileBytes(const char* path, std::string& bytes, std::string& reason)
{
    bytes.clear();
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0) {
        return fail(reason, path == nullptr ? ENOENT : errno);
    }
    if (const char* refusal = refusalOf(info)) {
        reason = refusal;
        return false;
    }
    // Not blocking: the file may have been swapped for a pipe since the test.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return fail(reason, errno);
    }
    // fstat on the open descriptor checks the file that was actually opened, not the name tested
    // earlier.
    if (fstat(file, &info) != 0 || refusalOf(info) != nullptr) {
        close(file);
        reason = notRegular;
        return false;
    }
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(file, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int error = errno;
            close(file);
            // A read error leaves no partial content in bytes.
            bytes.clear();
            return fail(reason, error);
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    close(file);
    return true;
}

bool isReadableFile(const char* path)
{
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0 || refusalOf(info) != nullptr) {
        return false;
    }
    // Opening tests permission, and O_NONBLOCK keeps the test from blocking on a pipe.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    close(file);
    return true;
}

const char* notRegularReason(const char* path)
{
    struct stat info;
    // Null when the path is a regular file or cannot be stat'ed at all. Only an existing entry
    // that is not a regular file gives a reason.
    if (path == nullptr || stat(path, &info) != 0) {
        return nullptr;
    }
    return refusalOf(info);
}

int createFreshFile(const char* path, std::string& reason)
{
    if (path == nullptr) {
        fail(reason, ENOENT);
        return -1;
    }
    // Removing first means a link or a stale file at the name is replaced, not followed. ENOENT
    // only means nothing was there.
    const int unlinkError = unlink(path) == 0 || errno == ENOENT ? 0 : errno;
    // O_EXCL with O_NOFOLLOW fails if anything, a link included, appears at the name after the
    // unlink. The process umask reduces mode 0666.
    const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) {
        // What stood in the way (a directory, say) tells more than "exists".
        fail(reason, errno == EEXIST && unlinkError != 0 ? unlinkError : errno);
    }
    return file;
}

bool writeFreshFile(const char* path, const std::string& bytes, std::string& reason)
{
    const int file = createFreshFile(path, reason);
    if (file < 0) {
        return false;
    }
    bool written = writeAll(file, bytes);
    // The first error is kept: fsync and close only overwrite it while the write still counts as
    // good.
    int error = written ? 0 : errno;
    if (written && fsync(file) != 0) {
        written = false;
        error = errno;
    }
    if (close(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        // A partly written file is removed, so no truncated file stays at the name.
        unlink(path);
        return fail(reason, error);
    }
    return true;
}

std::string temporaryPathFor(const char* path)
{
    // "steam_appid.txt" gives "steam_appid.txt.tmp".
    return std::string(path) + ".tmp";
}

bool writeFileSafely(const char* path, const std::string& bytes, std::string& reason)
{
    if (path == nullptr) {
        return fail(reason, ENOENT);
    }
    const std::string temporary = temporaryPathFor(path);
    if (!writeFreshFile(temporary.c_str(), bytes, reason)) {
        return false;
    }
    // rename replaces the target in one step, so readers see either the old file or the whole new
    // one. If it fails, the temporary file is removed.
    if (std::rename(temporary.c_str(), path) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return fail(reason, error);
    }
    return true;
}

} // namespace zev
