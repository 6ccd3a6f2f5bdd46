// Fuzzes the settings loader: the input is "Save\System.vorn". Whatever it holds, the loaded
// settings must keep every slot within its range and the name inside its 64 bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/system_conf.h"
#include "fuzz_support.h"

namespace {

using fuzzsupport::Require;

std::vector<uint8_t> Encode(const SystemConfImage& image) {
    std::vector<uint8_t> bytes(kSystemConfFileSize);
    EncodeSystemConf(image, bytes.data());
    return bytes;
}

void WriteSeeds() {
    SystemConfImage image = DefaultSystemConf();
    fuzzsupport::WriteSeed("defaults.vorn", Encode(image));
    image.values[kSettingScreenRotation] = 270;
    image.values[kSettingBgmVolume] = 3;
    image.values[kSettingShowHitArea] = 1;
    std::strcpy(image.name, "PLAYER");
    fuzzsupport::WriteSeed("changed.vorn", Encode(image));
    for (int32_t& value : image.values) value = -1;  // every slot takes its default
    fuzzsupport::WriteSeed("unset.vorn", Encode(image));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("system_conf_fuzz");
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    fuzzsupport::WriteBytes("Save/System.vorn", data, size);
    cSystemConf conf;  // loads now, writes the file back when it goes
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingRangeRow& row = SettingRange[static_cast<size_t>(i)];
        Require(conf.values[i] >= row.min && conf.values[i] <= row.max, "a slot within its range");
    }
    Require(std::memchr(conf.name, 0, sizeof(conf.name)) != nullptr, "the name ends inside");
    return 0;
}
