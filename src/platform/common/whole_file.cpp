#include "platform/common/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kPieceLetters = 6;
// As many links as the system follows before it says ELOOP.
constexpr int kMostLinks = 40;

// Where the bytes go.
struct Target {
    std::string named;  // the path as the caller gave it, for the messages
    fs::path file;      // symlinks followed: the file replaced or made
    bool exists = false;
    struct stat status = {};  // where it exists
};

// The path as given, and where a symlink leads elsewhere, the file it leads to.
std::string Describe(const Target& target) {
    std::error_code ignored;
    if (fs::absolute(target.named, ignored).lexically_normal() == target.file) return target.named;
    return target.named + " (" + target.file.string() + ")";
}

// What a message ends with: what is at the path after the failure.
std::string Outcome(const Target& target) {
    return target.exists ? Describe(target) + " is as it was" : Describe(target) + " was not made";
}

bool Fail(const Target& target, const std::string& step, int error, std::string* message) {
    *message = "cannot write " + Describe(target) + ": " + step + ": " + std::strerror(error) +
               "; " + Outcome(target);
    return false;
}

// The path with every symlink in its last place followed, dangling or not: the file a write
// through it makes or replaces. false with errno set.
bool FollowLinks(fs::path path, fs::path* file) {
    for (int links = 0;; ++links) {
        struct stat status = {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        if (links == kMostLinks) {
            errno = ELOOP;
            return false;
        }
        std::vector<char> text(static_cast<size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) +
                               1);
        const ssize_t length = readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return false;
        if (static_cast<size_t>(length) >= text.size()) {
            errno = ENAMETOOLONG;  // the link grew while it was read
            return false;
        }
        const fs::path leads(std::string(text.data(), static_cast<size_t>(length)));
        path = leads.is_absolute() ? leads : path.parent_path() / leads;
    }
    std::error_code failed;
    *file = fs::weakly_canonical(path, failed);
    if (failed) errno = failed.value();
    return !failed;
}

// Follows the path to the file it names, which must be a regular file this user may write, or
// none yet.
bool FindTarget(const std::string& path, Target* target, std::string* message) {
    target->named = path;
    std::error_code failed;
    const fs::path absolute = fs::absolute(path, failed);
    if (failed || !FollowLinks(absolute, &target->file)) {
        const int failure = failed ? failed.value() : errno;
        *message = "cannot write " + path + ": finding where it leads: " + std::strerror(failure);
        return false;
    }
    const fs::path name = target->file.filename();
    const char* refusal = nullptr;
    if (name.empty() || name == "." || name == "..") {
        refusal = "it names a folder";
    } else if (stat(target->file.c_str(), &target->status) == 0) {
        target->exists = true;
        if (S_ISDIR(target->status.st_mode)) {
            refusal = "it is a folder";
        } else if (!S_ISREG(target->status.st_mode)) {
            refusal = "it is not a regular file";
        } else if (faccessat(AT_FDCWD, target->file.c_str(), W_OK, AT_EACCESS) != 0) {
            // Replacing it needs only the folder's leave, but a file kept from writing stays so.
            return Fail(*target, "it may not be written", errno, message);
        }
    } else if (const int failure = errno; failure != ENOENT) {
        return Fail(*target, "looking at it", failure, message);
    }
    if (refusal == nullptr) return true;
    *message = "cannot write " + Describe(*target) + ": " + refusal;
    return false;
}

std::string PieceStem(const fs::path& file) {
    return "." + file.filename().string() + ".";
}

// Whether a name in the target's folder is one of the pieces this writer makes for it.
bool IsPieceName(const std::string& name, const std::string& stem) {
    if (name.size() != stem.size() + kPieceLetters || name.compare(0, stem.size(), stem) != 0)
        return false;
    for (size_t i = stem.size(); i < name.size(); ++i)
        if (std::strchr(kLetters, name[i]) == nullptr || name[i] == '\0') return false;
    return true;
}

// A new file beside the target under a hidden name of its own, made with O_EXCL so that nothing
// there already is written into, and with mode 0666 so that the umask applies as to any new file;
// locked while it lives, so that another writer's sweep leaves it alone. The descriptor, or -1
// with errno set.
int OpenPiece(const fs::path& file, fs::path* piece) {
    static std::mutex s_NamesLock;
    static std::mt19937 s_Names{std::random_device{}()};
    std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = PieceStem(file);
        {
            const std::lock_guard<std::mutex> lock(s_NamesLock);
            for (size_t i = 0; i < kPieceLetters; ++i) name += kLetters[letter(s_Names)];
        }
        *piece = file.parent_path() / name;
        const int descriptor = open(piece->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            // A sweep that took the lock first finds the piece empty and leaves it; this waits
            // for it. Where the disk cannot lock, the piece goes unlocked: a sweep then may take
            // it, and this write fails at its rename, the old file kept.
            while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
            }
            return descriptor;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Finds the target of the path and opens a piece beside it: the piece's descriptor, or -1 with the
// message in error.
int StartPiece(const std::string& path, Target* target, fs::path* piece, std::string* error) {
    if (!FindTarget(path, target, error)) return -1;
    const int descriptor = OpenPiece(target->file, piece);
    if (descriptor < 0) {
        const int failure = errno;
        Fail(*target, "making a file beside it (" + PieceStem(target->file) + "XXXXXX)", failure,
             error);
    }
    return descriptor;
}

// The pieces beside the file left by writers that died after they had written: unlocked and not
// empty. A live writer holds its piece's lock, and an empty piece may be one whose writer has
// only just made it.
void SweepDeadPieces(const fs::path& file) {
    const std::string stem = PieceStem(file);
    DIR* folder = opendir(file.parent_path().c_str());
    if (folder == nullptr) return;
    const int folderDescriptor = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (!IsPieceName(name, stem)) continue;
        const int piece =
            openat(folderDescriptor, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (piece < 0) continue;
        struct stat held = {};
        struct stat named = {};
        if (flock(piece, LOCK_EX | LOCK_NB) == 0 && fstat(piece, &held) == 0 &&
            S_ISREG(held.st_mode) && held.st_size > 0 &&
            fstatat(folderDescriptor, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
            unlinkat(folderDescriptor, name.c_str(), 0);
        }
        close(piece);
    }
    closedir(folder);
}

// A write past the file-size limit would end the process by SIGXFSZ; it fails here instead,
// before anything is written.
bool FitsFileSizeLimit(size_t size) {
    rlimit limit = {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        size <= limit.rlim_cur)
        return true;
    errno = EFBIG;
    return false;
}

// Every byte, however many calls the system takes for them.
bool WriteAll(int descriptor, std::string_view bytes) {
    if (!FitsFileSizeLimit(bytes.size())) return false;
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

// The old file's owner and group where the system allows it (chown first: it clears the set-ID
// bits that the mode then gives back), and its permission bits. false with errno set.
bool TakeOldFilesPlace(int descriptor, const struct stat& old) {
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
        if (fchown(descriptor, old.st_uid, old.st_gid) != 0)
            (void)!fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
    }
    return fchmod(descriptor, old.st_mode & 07777) == 0;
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

void IgnoreFileSizeSignal() {
    struct sigaction before = {};
    if (sigaction(SIGXFSZ, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) return;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool ProbeWholeFile(const std::string& path, std::string* error) {
    Target target;
    fs::path piece;
    const int descriptor = StartPiece(path, &target, &piece, error);
    if (descriptor < 0) return false;
    unlink(piece.c_str());
    close(descriptor);
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                    const WholeFileLastLook& lastLook) {
    Target target;
    fs::path piece;
    const int descriptor = StartPiece(path, &target, &piece, error);
    if (descriptor < 0) return false;
    const std::string name = piece.filename().string();
    // Until the rename a failure takes the piece away again. The step is named around the piece's
    // name: errno is taken before anything else is done.
    const auto abandon = [&](const std::string& before, const std::string& after) {
        const int failure = errno;
        unlink(piece.c_str());
        close(descriptor);
        return Fail(target, before + name + after, failure, error);
    };
    if (target.exists && !TakeOldFilesPlace(descriptor, target.status))
        return abandon("giving ", " the permissions of the file it replaces");
    if (!WriteAll(descriptor, bytes)) return abandon("writing it beside as ", "");
    // On the disk before the rename, so that a crash leaves the old file or the new one, never
    // half.
    if (fsync(descriptor) != 0) return abandon("syncing ", " to the disk");
    if (lastLook) {
        if (const std::string why = lastLook(); !why.empty()) {
            unlink(piece.c_str());
            close(descriptor);
            *error = "cannot write " + Describe(target) + ": " + why + " before " + name +
                     " took its place; " + Outcome(target);
            return false;
        }
    }
    if (rename(piece.c_str(), target.file.c_str()) != 0) return abandon("renaming ", " over it");
    // The lock goes with the descriptor, so the piece stays locked until it has become the file.
    // Its bytes are synced: a late report of the close has nothing more to say of them.
    close(descriptor);
    if (!SyncFolder(target.file.parent_path())) {
        const int failure = errno;
        *error = "cannot write " + Describe(target) +
                 ": syncing its folder after the rename: " + std::strerror(failure) + "; " +
                 Describe(target) + " holds the new file, but the disk may not hold it yet";
        return false;
    }
    SweepDeadPieces(target.file);
    return true;
}
