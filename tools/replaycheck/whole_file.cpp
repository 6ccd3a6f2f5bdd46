#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "end_signals.h"

namespace fs = std::filesystem;

namespace {

// Where the bytes go.
struct Target {
    std::string named;  // the path as the caller gave it, for the messages
    fs::path file;      // symlinks followed: the file replaced
    bool exists = false;
    mode_t mode = 0;  // its permission bits, where it exists
};

// The path as given, and where a symlink leads elsewhere, the file it leads to.
std::string Describe(const Target& target) {
    std::error_code ignored;
    if (fs::absolute(target.named, ignored).lexically_normal() == target.file) return target.named;
    return target.named + " (" + target.file.string() + ")";
}

// What the caller's message ends with: what is at the path after the failure.
std::string Outcome(const Target& target) {
    return target.exists ? Describe(target) + " is as it was" : Describe(target) + " was not made";
}

bool Fail(const Target& target, const std::string& step, int error, std::string* message) {
    *message = "cannot write " + Describe(target) + ": " + step + ": " + std::strerror(error) +
               "; " + Outcome(target);
    return false;
}

// Follows the path to the file it names, which must be a regular file or none yet.
bool FindTarget(const std::string& path, Target* target, std::string* message) {
    target->named = path;
    std::error_code failed;
    const fs::path absolute = fs::absolute(path, failed);
    if (!failed) target->file = fs::weakly_canonical(absolute, failed);
    const fs::path name = target->file.filename();
    const char* refusal = nullptr;
    struct stat status = {};
    if (failed) {
        *message = "cannot write " + path + ": finding where it leads: " + failed.message();
        return false;
    } else if (name.empty() || name == "." || name == "..") {
        refusal = "it names a folder";
    } else if (stat(target->file.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            refusal = "it is a folder";
        } else if (!S_ISREG(status.st_mode)) {
            refusal = "it is not a regular file";
        }
        target->exists = true;
        target->mode = status.st_mode & 07777;
    } else if (const int failure = errno; failure != ENOENT) {
        return Fail(*target, "looking at it", failure, message);
    }
    if (refusal == nullptr) return true;
    *message = "cannot write " + Describe(*target) + ": " + refusal;
    return false;
}

// A new file beside the target under a hidden name of its own, made with O_EXCL so that nothing
// there already is written into, and with mode 0666 so that the umask applies as to any new file.
// The descriptor, or -1 with errno set.
int OpenBeside(const fs::path& file, fs::path* beside) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 s_Names{std::random_device{}()};
    std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + file.filename().string() + ".";
        for (int i = 0; i < 6; ++i) name += kLetters[letter(s_Names)];
        *beside = file.parent_path() / name;
        const int descriptor = open(beside->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

std::string BesideStep(const fs::path& file) {
    return "making a file beside it (." + file.filename().string() + ".XXXXXX)";
}

// Every byte, however many calls the system takes for them.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename on the disk too: until its folder is synced, a crash may still undo it. A file system
// that cannot sync a folder says so with EINVAL, and has nothing more to do.
bool SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    const int error = errno;
    close(descriptor);
    errno = error;
    return synced;
}

}  // namespace

bool ProbeWholeFile(const std::string& path, std::string* error) {
    Target target;
    if (!FindTarget(path, &target, error)) return false;
    fs::path beside;
    const int descriptor = OpenBeside(target.file, &beside);
    if (descriptor < 0) {
        const int failure = errno;
        return Fail(target, BesideStep(target.file), failure, error);
    }
    close(descriptor);
    unlink(beside.c_str());
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    Target target;
    if (!FindTarget(path, &target, error)) return false;
    fs::path beside;
    int descriptor = OpenBeside(target.file, &beside);
    if (descriptor < 0) {
        const int failure = errno;
        return Fail(target, BesideStep(target.file), failure, error);
    }
    const std::string name = beside.filename().string();
    // From here on a failure takes the new file away again. The step is named around the new
    // file's name: errno is taken before anything else is done.
    const auto abandon = [&](const char* before, const char* after) {
        const int failure = errno;
        if (descriptor >= 0) close(descriptor);
        unlink(beside.c_str());
        return Fail(target, before + name + after, failure, error);
    };
    if (target.exists && fchmod(descriptor, target.mode) != 0)
        return abandon("giving ", " the permissions of the file it replaces");
    if (!WriteAll(descriptor, bytes)) return abandon("writing it beside as ", "");
    // On the disk before the rename, so that a crash leaves the old file or the new one, never
    // half.
    if (fsync(descriptor) != 0) return abandon("syncing ", " to the disk");
    const int closing = close(descriptor);
    descriptor = -1;
    if (closing != 0) return abandon("closing ", "");
    {
        // No signal between the look and the rename: one noted before it keeps the old file.
        const cEndSignalsHeld held;
        if (const int signal = GetEndSignal(); signal != 0) {
            unlink(beside.c_str());
            *error = "cannot write " + Describe(target) + ": stopped by a signal (" +
                     strsignal(signal) + ") before " + name + " took its place; " + Outcome(target);
            return false;
        }
        if (rename(beside.c_str(), target.file.c_str()) != 0)
            return abandon("renaming ", " over it");
    }
    if (!SyncFolder(target.file.parent_path())) {
        const int failure = errno;
        *error = "cannot write " + Describe(target) +
                 ": syncing its folder after the rename: " + std::strerror(failure) + "; " +
                 Describe(target) + " holds the new file, but the disk may not hold it yet";
        return false;
    }
    return true;
}
