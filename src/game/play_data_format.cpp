#include "game/play_data_format.h"

#include <cstring>

#include "core/save_file.h"

namespace {

// Bound of the scramble's draws: each draw is then the top byte of one generator output, evenly
// spread over 0..255. Stored files depend on it; it must never change.
constexpr int kScrambleBound = 255;

constexpr size_t kSeedSize = 4;
constexpr size_t kCheckByteAt = kSeedSize + kPlayDataImageSize;

}  // namespace

void ScramblePlayData(uint8_t* bytes, size_t size, uint32_t seed) {
    SeedRandom(static_cast<int>(seed));
    for (size_t i = 0; i < size; ++i)
        bytes[i] ^= static_cast<uint8_t>(GetRandomInt(kScrambleBound) & 0xFF);
}

uint8_t ComputePlayDataCheckByte(std::span<const uint8_t> plain) {
    uint8_t check = 0xFF;
    const uint8_t* bytes = plain.data();
    const size_t size = plain.size();
    for (size_t i = 0; i < size; ++i) check ^= bytes[i];
    return check;
}

std::vector<uint8_t> EncodePlayData(const PlayDataImage& image, uint32_t seed) {
    std::vector<uint8_t> file(kPlayDataFileSize);
    WriteLe32(file.data(), static_cast<int32_t>(seed));
    uint8_t* plain = file.data() + kSeedSize;
    std::memcpy(plain, &image, kPlayDataImageSize);
    file[kCheckByteAt] = ComputePlayDataCheckByte({plain, kPlayDataImageSize});
    ScramblePlayData(plain, kPlayDataImageSize, seed);
    return file;
}

bool DecodePlayData(std::span<const uint8_t> file, PlayDataImage* image) {
    if (file.size() < kPlayDataFileSize) return false;
    const auto seed = static_cast<uint32_t>(ReadLe32(file.data()));
    const auto scrambled = file.subspan(kSeedSize, kPlayDataImageSize);
    std::vector<uint8_t> plain(scrambled.begin(), scrambled.end());
    ScramblePlayData(plain.data(), plain.size(), seed);
    return DecodePlainPlayData(plain, file[kCheckByteAt], image);
}

bool DecodePlainPlayData(std::span<const uint8_t> plain, uint8_t storedCheck,
                         PlayDataImage* image) {
    if (plain.size() != kPlayDataImageSize) return false;
    if (ComputePlayDataCheckByte(plain) != storedCheck) return false;
    if (ReadLe32(plain.data() + offsetof(PlayDataImage, sentinel)) != kPlayDataSentinel)
        return false;
    // Taken only once it is known whole: a damaged file leaves the image as it was.
    std::memcpy(image, plain.data(), kPlayDataImageSize);
    return true;
}
