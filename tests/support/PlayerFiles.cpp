#include "support/PlayerFiles.h"

#include "core/progress/Checksum.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <jansson.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace zev::test {

namespace {

// The capabilities that let a process past file permissions.
constexpr uint32_t permissionOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

void writeProcFile(const char* path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

// Once per process: a mount namespace of its own, where it may mount. As
// root it only needs the namespace; otherwise a user namespace gives it root
// over its own mounts.
bool ownMountNamespace()
{
    static int state = -1;
    if (state >= 0) {
        return state == 1;
    }
    state = 0;
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        writeProcFile("/proc/self/setgroups", "deny");
        writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return false;
    }
    state = 1;
    return true;
}

} // namespace

void writeGuardedFile(const std::string& name, const std::string& text)
{
    writeFile(name, text);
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
    data[0].effective &= ~permissionOverrides;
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
        before = info.st_mode & 07777;
    }
    chmod(path.c_str(), mode);
}

FileMode::~FileMode()
{
    chmod(path.c_str(), before);
}

SmallDisk::SmallDisk(const std::string& path, size_t bytes)
    : path(std::filesystem::absolute(path).string())
    , filler(this->path + "/filler")
    , isMounted(false)
{
    std::filesystem::create_directories(this->path);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    isMounted = ownMountNamespace() && mount("tmpfs", this->path.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (isMounted) {
        umount2(path.c_str(), MNT_DETACH);
    }
}

void SmallDisk::fill()
{
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) {
        return;
    }
    const std::string block(4096, 'x');
    while (::write(file, block.data(), block.size()) > 0) {
    }
    // What is left of a page: a byte at a time.
    while (::write(file, "x", 1) > 0) {
    }
    close(file);
}

void SmallDisk::empty()
{
    unlink(filler.c_str());
}

} // namespace zev::test
