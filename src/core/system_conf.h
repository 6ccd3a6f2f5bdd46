// The player's settings: 100 integer slots, each kept within its own range, and the last name
// entered. Read from "Save\System.vorn" on first use, written back at process exit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Slots the game reads; every other slot is unused and holds -1.
enum SettingSlot : int {
    kSettingShowFps = 0,
    kSettingQuickRestart = 1,
    kSettingShowHitArea = 2,
    kSettingLifeCapSetting = 3,
    kSettingTutorial = 4,
    kSettingFeverType = 10,
    kSettingFeverStartWave = 11,
    kSettingFeverNowCircle = 12,
    kSettingFeverOkSe = 13,
    kSettingFeverOkEffect = 14,
    kSettingPlayerDefault = 20,
    kSettingGameLevel = 21,
    kSettingSpeed = 22,
    kSettingShotType = 23,
    kSettingSpell = 24,
    kSettingFixedTwo = 25,  // always 2, read by nothing
    kSettingLifeCapacity = 26,
    kSettingScreenMode = 30,
    kSettingScreenRotation = 31,
    kSettingBgmVolume = 32,
    kSettingSeVolume = 33,
    kSettingBgmSync = 34,
};

constexpr int kSettingCount = 100;
// The longest name a player can enter.
constexpr int kNameLength = 10;
constexpr size_t kSystemConfFileSize = 468;

struct SettingRangeRow {
    int min;
    int max;
    int defaultValue;
};
// One row per slot; unused slots are -1, -1, -1.
extern const std::array<SettingRangeRow, kSettingCount> SettingRange;

// The settings image: the file and the memory hold the same 468 bytes (little-endian on disk).
// A game copies it into its play parameters, so replays keep the settings they were played with.
struct SystemConfImage {
    int32_t header = 0;  // 0 after a reset to the defaults
    char name[64] = {};  // last name entered, zero-terminated
    int32_t values[kSettingCount] = {};
};
static_assert(sizeof(SystemConfImage) == kSystemConfFileSize);

// The 468 bytes of the file for an image, and back.
void EncodeSystemConf(const SystemConfImage& image, uint8_t* out);
SystemConfImage DecodeSystemConf(const uint8_t* bytes);
// Every slot at its default and the name "TOVRAK"; header 0.
SystemConfImage DefaultSystemConf();

class cSystemConf : public SystemConfImage {
public:
    // Built and loaded on first use (at start-up).
    static cSystemConf& GetInstance();

    // Loads "Save\System.vorn": a value out of its range resets everything to the defaults with
    // a message; a missing file gives the defaults silently.
    cSystemConf();
    // Writes the settings back (nothing happens when the file cannot be written).
    ~cSystemConf();
    cSystemConf(const cSystemConf&) = delete;
    // The screen is turned by 90 or 270 degrees for a vertical monitor.
    bool IsPortrait() const;
    cSystemConf& operator=(const cSystemConf&) = delete;

private:
    void Load();
    void Save() const;
};
