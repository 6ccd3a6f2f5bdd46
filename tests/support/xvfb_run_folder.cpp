/*
 * A throw-away run folder: each entry of the run folder is linked in, save those holding a run's
 * own state, and a settings file for windowed play is written into a fresh Save folder, with the
 * entries given back as a bool.
 */
#include "support/xvfb_run_folder.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "core/system_conf.h"
#include "support/test_support.h"

namespace testsupport {

namespace fs = std::filesystem;

bool PrepareRunFolder(const std::string& from, const std::string& to) {
    std::error_code error;
    // An error looking at the source counts as no folder.
    if (!fs::is_directory(from, error)) return true;  // nothing to bring along
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        // Links would send the game's writes to these into the shared run folder; Save is made
        // afresh below.
        if (name == "Save" || name == "Replay" || name == "Log.txt") continue;
        fs::create_symlink(entry.path(), fs::path(to) / name, error);
        if (error) return false;
    }
    // Also false when the folder could not be listed, as the loop then ran no times.
    return !error;
}

bool WriteWindowedSettings(const std::string& folder, bool tutorial, int level) {
    SystemConfImage settings = DefaultSystemConf();
    settings.values[kSettingScreenMode] = 1;
    settings.values[kSettingTutorial] = tutorial ? 1 : 0;
    // A negative level leaves DefaultSystemConf's player and level as they are.
    if (level >= 0) {
        settings.values[kSettingPlayerDefault] = 1;
        settings.values[kSettingGameLevel] = level;
    }
    std::vector<uint8_t> bytes(kSystemConfFileSize);
    EncodeSystemConf(settings, bytes.data());
    std::error_code error;
    // An existing Save is not an error; a real one fails the call with the write.
    fs::create_directory(fs::path(folder) / "Save", error);
    const std::string path = folder + "/Save/System.vorn";
    if (error || !WriteFileBytes(path, bytes)) return false;
    // The write time is set an hour back; if that fails the call returns false, though the file
    // was written.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1), error);
    return !error;
}

}  // namespace testsupport
