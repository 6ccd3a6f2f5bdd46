// Fuzzes the sound decoders: the input is a WAV or Ogg Vorbis file, loaded through the kit's file
// layer and decoded whole (storage mode 0, as the game loads its effects), then opened as a voice
// of a streamed sound opens it and read from the middle. A sound's length never exceeds what its
// header claims, nor what the file's bytes can give.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "loader_fuzz_support.h"
#include "platform/common/sound.h"
#include "platform/common/sound_decode.h"
#include "sounds.h"

namespace {

// An Ogg packet of one byte and its lacing byte can give half the longest block: 4096 frames.
constexpr int64_t kMostFramesPerInputByte = 4096;
constexpr int kRate = 22050;

std::vector<int16_t> Tone(int frames, int channels) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(6000.0 * std::sin(i * (0.03 + 0.02 * c))));
    return samples;
}

void WriteSeeds() {
    fuzzsupport::WriteSeed("mono8.wav", dataset::EncodeWav(Tone(300, 1), 1, kRate, 8));
    fuzzsupport::WriteSeed("stereo16.wav", dataset::EncodeWav(Tone(200, 2), 2, kRate, 16));
    const std::vector<uint8_t> mono = dataset::EncodeOggVorbis(Tone(3000, 1), 1, kRate, 1);
    const std::vector<uint8_t> stereo = dataset::EncodeOggVorbis(Tone(5000, 2), 2, kRate, 2);
    fuzzsupport::WriteSeed("mono.ogg", mono);
    fuzzsupport::WriteSeed("stereo.ogg", stereo);
    // A last page claiming 268 million frames, 536 MB decoded. The claim stands only when the
    // audio spans several pages (on the first audio page it would be taken for the start).
    const std::vector<uint8_t> claims = dataset::WithClaimedOggLength(
        dataset::EncodeOggVorbis(Tone(150000, 1), 1, 44100, 5), 268000000);
    const auto opened = kit::OpenSoundDecoder(
        kit::OpenMemorySoundSource(std::make_shared<std::vector<uint8_t>>(claims)));
    fuzzsupport::Require(opened && opened->Format().frames == 268000000, "the seed claims");
    fuzzsupport::WriteSeed("claims.ogg", claims);
    // Two links of one format, one after the other.
    std::vector<uint8_t> chained = dataset::EncodeOggVorbis(Tone(2000, 2), 2, kRate, 3);
    const std::vector<uint8_t> second = dataset::EncodeOggVorbis(Tone(1500, 2), 2, kRate, 4);
    chained.insert(chained.end(), second.begin(), second.end());
    fuzzsupport::WriteSeed("chained.ogg", chained);
    // Three links whose last one has a damaged header: the open fails after the middle link's
    // headers were read, and the library drops those (see the suppressions below).
    std::vector<uint8_t> third = dataset::EncodeOggVorbis(Tone(2000, 2), 2, kRate, 5);
    third[40] ^= 0x5a;
    chained.insert(chained.end(), third.begin(), third.end());
    fuzzsupport::WriteSeed("chained-damaged.ogg", chained);
}

}  // namespace

// The Ogg reader's library loses a few bytes of its own when some damaged streams fail to open
// (ov_open_callbacks alone shows it): a chained stream whose later link is damaged loses the
// headers of the link before it. That is not ours to find here. The headers are allocated deep
// in the codec library, whose frames the fast unwinder cannot always walk back to the reader's,
// so the codec library is named too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\nleak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    fuzzsupport::LimitSingleAllocations(argc, argv);
    headless::Reset();
    fuzzsupport::cMemoryFile::Install();
    SetSoundStorageMode(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int64_t most = kMostFramesPerInputByte * static_cast<int64_t>(size);
    fuzzsupport::cMemoryFile::Serve(data, size);
    const SoundHandle sound = LoadSoundFile("input.snd", 1, -1);
    if (sound != -1) {
        fuzzsupport::Require(kit::GetSoundTotalFrames(sound) <= most, "no longer than the bytes");
        DeleteHandle(sound);
    }

    auto decoder = kit::OpenSoundDecoder(
        kit::OpenMemorySoundSource(std::make_shared<std::vector<uint8_t>>(data, data + size)));
    if (!decoder) {
        fuzzsupport::Require(sound == -1, "what loads also opens");
        return 0;
    }
    const int64_t claimed = decoder->Format().frames;
    if (!decoder->MeasureFrames()) return 0;
    const int64_t frames = decoder->Format().frames;
    fuzzsupport::Require(frames >= 0 && frames <= claimed && frames <= most,
                         "measured within the claim and the bytes");
    if (frames > 0 && decoder->Seek(frames / 2)) {
        std::vector<int16_t> block(4096 * static_cast<size_t>(decoder->Format().channels));
        const int got = decoder->Read(block.data(), 4096);
        fuzzsupport::Require(got <= frames - frames / 2, "no frames past the end");
    }
    return 0;
}
