#include "scratch_game_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The temporary folder as the C++ library finds it, from the first of TMPDIR, TMP, TEMP and
// TEMPDIR that is set, else /tmp; but looked at here, so that a refusal can say which variable
// named what and why it will not do. Absolute: the scratch folder becomes the current one, and a
// relative TMPDIR would then be taken from within it by every later use of the path. named: how
// the messages name it ("TMPDIR is t").
bool FindTemporaryFolder(fs::path* folder, std::string* named, std::string* error) {
    const char* variable = nullptr;
    const char* value = "/tmp";
    for (const char* candidate : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (const char* set = std::getenv(candidate)) {
            variable = candidate;
            value = set;
            break;
        }
    }
    *named = variable ? std::string(variable) + " is " + value
                      : std::string(value) + ", as none of TMPDIR, TMP, TEMP and TEMPDIR is set";
    const std::string refusal = "no temporary folder to work in: ";
    if (*value == '\0') {
        *error = refusal + variable + " is set but empty";
        return false;
    }
    struct stat status = {};
    if (stat(value, &status) != 0) {
        const int failure = errno;
        *error =
            refusal + *named + ", which " +
            (failure == ENOENT ? std::string("does not exist")
                               : "cannot be looked at: " + std::string(std::strerror(failure)));
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        *error = refusal + *named + ", which is not a folder";
        return false;
    }
    std::error_code failed;
    *folder = fs::absolute(value, failed);
    if (failed) {
        *error = refusal + *named + ", which cannot be made absolute: " + failed.message();
        return false;
    }
    return true;
}

}  // namespace

cScratchGameFolder::~cScratchGameFolder() {
    if (m_Path.empty()) return;
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

bool cScratchGameFolder::Enter(const std::string& gameFolder, std::string* error) {
    std::error_code failed;
    const fs::path data = fs::absolute(fs::path(gameFolder) / "data", failed);
    if (failed || !fs::is_directory(data, failed)) {
        *error = "no game data in " + gameFolder + " (its data folder is missing)";
        return false;
    }
    fs::path temp;
    std::string named;
    if (!FindTemporaryFolder(&temp, &named, error)) return false;
    std::string pattern = (temp / "replaycheck-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        const int failure = errno;
        *error = "cannot make a temporary folder in " + temp.string() + " (" + named +
                 "): " + std::strerror(failure);
        return false;
    }
    m_Path = pattern;
    fs::create_directory_symlink(data, fs::path(m_Path) / "data", failed);
    if (!failed) fs::create_directory(fs::path(m_Path) / "Replay", failed);
    if (!failed) fs::current_path(m_Path, failed);
    if (failed) {
        *error = "cannot set up the temporary folder " + m_Path + ": " + failed.message();
        return false;
    }
    return true;
}
