// A folder of the benches' own to run the game in: the generated data set and settings that ask
// for a window, so that no question holds the start-up up.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/system_conf.h"

namespace benchsupport {

// <temp>/<name>-<pid>; the caller removes it.
inline std::filesystem::path MakeGameFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::create_directories(folder / "Save");
    std::error_code ignored;
    fs::create_directory_symlink(fs::path(TOVRA_RUN_DIR) / "data", folder / "data", ignored);
    SystemConfImage settings = DefaultSystemConf();
    settings.values[kSettingScreenMode] = 1;
    uint8_t bytes[kSystemConfFileSize];
    EncodeSystemConf(settings, bytes);
    std::ofstream(folder / "Save" / "System.vorn", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return folder;
}

}  // namespace benchsupport
