#include "core/system_conf.h"

#include <cstring>
#include <vector>

#include "core/save_file.h"
#include "platform/kit.h"

namespace {

constexpr const char* kSystemConfPath = "Save\\System.vorn";
constexpr const char* kDefaultName = "TOVRAK";
constexpr size_t kNameOffset = 4;
constexpr size_t kValuesOffset = 68;

constexpr std::array<SettingRangeRow, kSettingCount> BuildSettingRange() {
    std::array<SettingRangeRow, kSettingCount> rows{};
    for (SettingRangeRow& row : rows) row = {-1, -1, -1};
    rows[kSettingShowFps] = {0, 1, 1};
    rows[kSettingQuickRestart] = {0, 1, 0};
    rows[kSettingShowHitArea] = {0, 1, 1};
    rows[kSettingLifeCapSetting] = {0, 1, 0};
    rows[kSettingTutorial] = {0, 1, 1};
    rows[kSettingFeverType] = {0, 1, 0};
    rows[kSettingFeverStartWave] = {0, 2, 1};
    rows[kSettingFeverNowCircle] = {0, 1, 1};
    rows[kSettingFeverOkSe] = {0, 1, 1};
    rows[kSettingFeverOkEffect] = {0, 1, 1};
    rows[kSettingPlayerDefault] = {0, 1, 0};
    rows[kSettingGameLevel] = {0, 2, 0};
    rows[kSettingSpeed] = {0, 4, 0};
    rows[kSettingShotType] = {0, 2, 0};
    rows[kSettingSpell] = {0, 2, 0};
    rows[kSettingFixedTwo] = {2, 2, 2};
    rows[kSettingLifeCapacity] = {0, 4, 4};
    rows[kSettingScreenMode] = {0, 2, 2};
    rows[kSettingScreenRotation] = {0, 270, 0};
    rows[kSettingBgmVolume] = {0, 10, 10};
    rows[kSettingSeVolume] = {0, 10, 8};
    rows[kSettingBgmSync] = {0, 2, 2};
    return rows;
}

// Checks the slots of an image read from the file, filling the defaults in where a slot was
// left at -1; false when a slot holds anything else outside its range.
bool CheckSlots(SystemConfImage* image) {
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingRangeRow& row = SettingRange[static_cast<size_t>(i)];
        int32_t& value = image->values[i];
        if (value >= row.min && value <= row.max) continue;
        if (value != -1) return false;
        value = row.defaultValue;
    }
    return true;
}

void ReportDamaged() {
    MessageBoxA(nullptr, "システム設定が破損しているため初期化します。", "Error", MB_ICONERROR);
}

}  // namespace

constexpr std::array<SettingRangeRow, kSettingCount> SettingRange = BuildSettingRange();

void EncodeSystemConf(const SystemConfImage& image, uint8_t* out) {
    WriteLe32(out, image.header);
    std::memcpy(out + kNameOffset, image.name, sizeof(image.name));
    for (int i = 0; i < kSettingCount; ++i) WriteLe32(out + kValuesOffset + 4 * i, image.values[i]);
}

SystemConfImage DecodeSystemConf(const uint8_t* bytes) {
    SystemConfImage image;
    image.header = ReadLe32(bytes);
    std::memcpy(image.name, bytes + kNameOffset, sizeof(image.name));
    for (int i = 0; i < kSettingCount; ++i)
        image.values[i] = ReadLe32(bytes + kValuesOffset + 4 * i);
    return image;
}

SystemConfImage DefaultSystemConf() {
    SystemConfImage image;
    image.header = 0;
    std::strncpy(image.name, kDefaultName, sizeof(image.name) - 1);
    for (int i = 0; i < kSettingCount; ++i)
        image.values[i] = SettingRange[static_cast<size_t>(i)].defaultValue;
    return image;
}

cSystemConf& cSystemConf::GetInstance() {
    static cSystemConf instance;
    return instance;
}

cSystemConf::cSystemConf() {
    Load();
}

cSystemConf::~cSystemConf() {
    Save();
}

void cSystemConf::Load() {
    SystemConfImage& image = *this;
    image = DefaultSystemConf();

    std::vector<uint8_t> bytes;
    if (!ReadSaveFile(kSystemConfPath, kSystemConfFileSize, &bytes)) return;
    // A short file would leave part of the record unread: it counts as damaged. A longer one is
    // read as the game always read it, by its first 468 bytes.
    if (bytes.size() < kSystemConfFileSize) {
        ReportDamaged();
        return;
    }
    SystemConfImage read = DecodeSystemConf(bytes.data());
    if (!CheckSlots(&read)) {
        ReportDamaged();
        return;
    }
    // The name starts the later name entries, which hold at most ten characters: a longer
    // stored name is cut there rather than overrunning them.
    read.name[kNameLength] = '\0';
    image = read;
}

bool cSystemConf::IsPortrait() const {
    const int rotation = values[kSettingScreenRotation];
    return rotation == 90 || rotation == 270;
}

void cSystemConf::Save() const {
    uint8_t bytes[kSystemConfFileSize];
    EncodeSystemConf(*this, bytes);
    WriteSaveFile(kSystemConfPath, bytes, sizeof(bytes));
}
