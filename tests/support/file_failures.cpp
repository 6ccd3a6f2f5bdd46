/*
 * Puts the calling process into states in which file writes fail: root without its
 * permission-bypass capabilities, a private tmpfs of a set size, a lower file-size soft limit, and
 * a folder of paths that refuse writes. Each setup returns an empty string on success, or the
 * failed step joined to strerror(errno) through Why, so a test can skip with the reason. The
 * changes stay with the process and what it starts, which is why they run in a child.
 */
#include "support/file_failures.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/test_support.h"

namespace testsupport {

namespace {

// Reads errno when called, so it has to come straight after the failing call.
std::string Why(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

// Writes the text to a file of /proc, which takes it in one write.
bool WriteProcFile(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) return false;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    return written;
}

}  // namespace

std::string GiveUpPermissionOverride() {
    constexpr int kPowers[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return Why("reading the capabilities");
    bool held = false;
    for (int power : kPowers) {
        // All three capabilities are numbered below 32, so the first 32-bit word holds them; held
        // records whether any of them was permitted.
        held = held || (data[0].permitted & (1u << power)) != 0;
        data[0].effective &= ~(1u << power);
        data[0].permitted &= ~(1u << power);
        data[0].inheritable &= ~(1u << power);
    }
    // Without any of them there is nothing to drop, and PR_CAPBSET_DROP would fail anyway, since
    // it needs CAP_SETPCAP.
    if (!held) return {};
    // Out of the bounding set too, or root would have them back in the next program it starts.
    for (int power : kPowers) {
        // Done before capset, while the process still has CAP_SETPCAP, which the cleared masks
        // leave alone.
        if (prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0) return Why("dropping a capability");
    }
    if (syscall(SYS_capset, &header, data) != 0) return Why("setting the capabilities");
    return {};
}

std::string MountSmallDisk(const std::string& folder, size_t bytes) {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (user != 0) {
        // A user mounts in a user namespace of its own, as root there.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Why("a user namespace");
        // The kernel accepts an unprivileged gid_map only after setgroups is denied, so this order
        // matters; each map line makes id 0 in the namespace the caller's id, one id wide.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1"))
            return Why("mapping the user into the namespace");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return Why("a mount namespace");
    }
    // Nothing mounted here reaches the mounts outside.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Why("making the mounts private");
    // tmpfs takes its size in bytes, and mode 0755 lets the owner, root in the namespace, write in
    // it.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tovra-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return Why("mounting a small file system on " + folder);
    return {};
}

std::string LimitFileSize(rlim_t bytes) {
    rlimit limit = {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return Why("reading the file-size limit");
    // Only the soft limit moves; the hard limit stays as read, and a value above it makes
    // setrlimit fail.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return Why("lowering the file-size limit");
    return {};
}

std::vector<UnwritablePath> MakeUnwritablePaths(const cTempFolder& folder) {
    folder.MakeFolder("folder");
    WriteFileText(folder.File("file"), "a file");
    // The chmod result is not checked; 0555 leaves no write bit, so creating a.vorn inside fails
    // with EACCES for any process without CAP_DAC_OVERRIDE.
    chmod(folder.MakeFolder("closed").c_str(), 0555);
    // Written before the chmod, which would otherwise block this write.
    WriteFileText(folder.File("read-only.vorn"), "kept");
    chmod(folder.File("read-only.vorn").c_str(), 0444);
    return {
        {"missing/a.vorn", "No such file or directory"},
        {"folder", "it is a folder"},
        {"file/a.vorn", "Not a directory"},
        {"closed/a.vorn", "Permission denied"},
        {"read-only.vorn", "Permission denied"},
    };
}

}  // namespace testsupport
