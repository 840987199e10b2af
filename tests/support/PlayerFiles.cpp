/*
 * Sets up the player's files and makes reads and writes fail the way a player's machine can.
 * writeGuardedFile writes a file and records its checksum in checksum.json. The three guards each
 * change process-wide state in the constructor (the effective capabilities, a path's mode, the
 * write call) and put back the saved value in the destructor.
 */
#include "support/PlayerFiles.h"

#include "core/progress/Checksum.h"
#include "support/TestSupport.h"

#include <jansson.h>
#include <unistd.h>

#include <cerrno>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace zev::test {

namespace {

// The capabilities that let a process past file permissions.
constexpr uint32_t permissionOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Raw capget or capset with a version 3 header for this process (pid 0), over two 32-bit words;
// true on success.
bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// Has the shape of write(2) but always fails with ENOSPC.
ssize_t failAsAFullDisk(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}

} // namespace

void writeGuardedFile(const std::string& name, const std::string& text)
{
    writeFile(name, text);
    // Keeps the sums already there; a missing or unreadable checksum.json, or one that is not an
    // object, starts from an empty object.
    json_t* sums = json_load_file("checksum.json", 0, nullptr);
    if (!json_is_object(sums)) {
        json_decref(sums);
        sums = json_object();
    }
    json_object_set_new(sums, name.c_str(), json_integer(fileChecksum(name.c_str())));
    json_dump_file(sums, "checksum.json", 0);
    json_decref(sums);
}

FilePermissionsApply::FilePermissionsApply()
    : dropped(false)
    , effective{0, 0}
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false)) {
        return;
    }
    effective[0] = data[0].effective;
    effective[1] = data[1].effective;
    // Only word 0 is cleared, because all three capabilities have numbers below 32.
    data[0].effective &= ~permissionOverrides;
    // If capset fails, dropped stays false and the destructor changes nothing.
    dropped = capabilities(data, true);
}

FilePermissionsApply::~FilePermissionsApply()
{
    __user_cap_data_struct data[2] = {};
    if (dropped && capabilities(data, false)) {
        data[0].effective = effective[0];
        data[1].effective = effective[1];
        capabilities(data, true);
    }
}

FileMode::FileMode(const std::string& path, mode_t mode)
    : path(path)
    , before(0755)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        // Keeps the permission, setuid, setgid and sticky bits; 0755 is used when stat fails.
        before = info.st_mode & 07777;
    }
    chmod(path.c_str(), mode);
}

FileMode::~FileMode()
{
    chmod(path.c_str(), before);
}

FullDisk::FullDisk()
    : before(fileWriteCall)
{
    fileWriteCall = failAsAFullDisk;
}

FullDisk::~FullDisk()
{
    fileWriteCall = before;
}

} // namespace zev::test
