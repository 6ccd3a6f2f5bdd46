#include "scratch_game_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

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
    // Absolute: the folder becomes the current one, and a relative TMPDIR would then be taken
    // from within it by every later use of the path.
    fs::path temp = fs::temp_directory_path(failed);
    if (!failed) temp = fs::absolute(temp, failed);
    if (failed) {
        *error = "no temporary folder to work in: " + failed.message();
        return false;
    }
    std::string pattern = (temp / "replaycheck-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a temporary folder in " + temp.string() + ": " + std::strerror(errno);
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
