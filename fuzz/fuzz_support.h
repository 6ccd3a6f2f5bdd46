// Shared by the fuzz targets of the game's own files: a throw-away game folder (with "Save" and
// "Replay") that is the current one while a target runs, file helpers, and the seed files each
// target writes of itself when TOVRA_FUZZ_SEED_DIR names a folder (then it exits at once).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace fuzzsupport {

inline std::string& FolderPath() {
    static std::string path;
    return path;
}

inline void RemoveFolder() {
    std::error_code ignored;
    if (!FolderPath().empty()) std::filesystem::remove_all(FolderPath(), ignored);
}

// Makes the game folder (in memory where the system has /dev/shm) and enters it.
inline void EnterGameFolder(const char* name) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    FolderPath() = std::string(base) + "/" + name + "_" + std::to_string(getpid());
    std::error_code ignored;
    std::filesystem::create_directories(FolderPath() + "/Save", ignored);
    std::filesystem::create_directories(FolderPath() + "/Replay", ignored);
    std::filesystem::current_path(FolderPath(), ignored);
    std::atexit(RemoveFolder);
}

inline bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

// The folder for seed files, or null when the target is to fuzz.
inline const char* SeedFolder() {
    const char* folder = std::getenv("TOVRA_FUZZ_SEED_DIR");
    return folder && *folder ? folder : nullptr;
}

inline void WriteSeed(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(SeedFolder(), ignored);
    if (!WriteBytes(std::string(SeedFolder()) + "/" + name, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
        std::exit(1);
    }
}

// Asked for seeds (TOVRA_FUZZ_SEED_DIR set), the target writes them and exits; otherwise it goes
// on to fuzz.
inline void WriteSeedsAndExitIfAsked(void (*writeSeeds)()) {
    if (!SeedFolder()) return;
    writeSeeds();
    std::exit(0);
}

// A violated promise of the code under test: reported like a crash.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Every message box is answered and forgotten, so a long run does not pile them up.
inline void ForgetMessageBoxes() {
    headless::ClearMessageBoxes();
}

}  // namespace fuzzsupport
