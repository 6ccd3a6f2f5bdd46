// The kit's sounds on the headless backend: decoding, voices, loops and positions, with the mixer
// driven sample by sample.
#include "platform/common/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/handles.h"
#include "platform/common/sound_decode.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "sounds.h"
#include "support/test_support.h"

namespace {

constexpr int kRate = 44100;

// A sample for every frame and channel that tells where it came from.
std::vector<int16_t> MakeRamp(int frames, int channels) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>((i * 7 + c * 5000) % 20000 - 10000));
    return samples;
}

std::vector<int16_t> MakeLevel(int frames, int16_t value) {
    return std::vector<int16_t>(static_cast<size_t>(frames), value);
}

// Two tones, so a lossy encoding still has something to show.
std::vector<int16_t> MakeTones(int frames, int channels) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(8000.0 * std::sin(i * (0.05 + 0.02 * c)) +
                                                   4000.0 * std::sin(i * 0.013)));
    return samples;
}

// Log.txt of the current folder.
std::string ReadLog() {
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty("Log.txt");
    return std::string(bytes.begin(), bytes.end());
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        kit::StopAllSounds();  // whatever earlier tests left playing would sound in the mix
        ASSERT_FALSE(m_Folder.Path().empty());
        m_Baseline = kit::LiveSoundCount();
    }

    void TearDown() override {
        for (const SoundHandle handle : m_Handles) DeleteHandle(handle);
        SetSoundStorageMode(0);
        EXPECT_EQ(kit::LiveSoundCount(), m_Baseline);
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = m_Folder.File(name);
        EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes));
        return path;
    }

    SoundHandle Load(const std::string& path, int mode) {
        SetSoundStorageMode(mode);
        const SoundHandle handle = LoadSoundFile(path.c_str(), 3, -1);
        if (handle > 0) m_Handles.push_back(handle);
        return handle;
    }

    SoundHandle Keep(SoundHandle handle) {
        if (handle > 0) m_Handles.push_back(handle);
        return handle;
    }

    // Mixes frames and returns what came out (stereo).
    static std::vector<int16_t> Mix(int64_t frames) {
        headless::ClearCapturedAudio();
        headless::SetAudioCapture(true);
        headless::AdvanceAudio(frames);
        headless::SetAudioCapture(false);
        return headless::CapturedAudio();
    }

    // The whole sound as the mixer plays it from its start, at full volume.
    static std::vector<int16_t> PlayThrough(SoundHandle sound, int64_t frames) {
        SetSoundPlayPosition(0, sound);
        PlaySoundHandle(sound, SoundPlayBackground, 0);
        std::vector<int16_t> out = Mix(frames);
        StopSoundHandle(sound);
        return out;
    }

    testsupport::cTempFolder m_Folder;
    std::vector<SoundHandle> m_Handles;
    int m_Baseline = 0;
};

TEST_F(SoundTest, WavDecodesEveryPcmLayoutInEveryStorageMode) {
    constexpr int kFrames = 3001;
    struct Case {
        int bits, channels;
    };
    for (const Case c : {Case{8, 1}, Case{8, 2}, Case{16, 1}, Case{16, 2}}) {
        const std::vector<int16_t> source = MakeRamp(kFrames, c.channels);
        const std::string path =
            Write("ramp.wav", dataset::EncodeWav(source, c.channels, kRate, c.bits));
        for (int mode = 0; mode <= 2; ++mode) {
            SCOPED_TRACE(testing::Message()
                         << c.bits << " bits, " << c.channels << " channels, mode " << mode);
            const SoundHandle sound = Load(path, mode);
            ASSERT_GT(sound, 0);
            EXPECT_EQ(GetSoundFrequency(sound), kRate);
            EXPECT_EQ(kit::GetSoundTotalFrames(sound), kFrames);
            ASSERT_EQ(PlaySoundHandle(sound, SoundPlayBackground, 1), 0);
            const std::vector<int16_t> out = Mix(kFrames + 10);
            ASSERT_EQ(out.size(), static_cast<size_t>(kFrames + 10) * 2);
            int wrong = 0;
            for (int i = 0; i < kFrames; ++i) {
                for (int side = 0; side < 2; ++side) {
                    int16_t expected =
                        source[static_cast<size_t>(i * c.channels + (c.channels == 2 ? side : 0))];
                    if (c.bits == 8) expected = static_cast<int16_t>((expected >> 8) * 256);
                    if (out[static_cast<size_t>(2 * i + side)] != expected) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
            for (int i = 2 * kFrames; i < 2 * (kFrames + 10); ++i) EXPECT_EQ(out[i], 0);
            EXPECT_EQ(IsSoundPlaying(sound), 0);
            // A finished sound is rewound, so it plays from its start again.
            EXPECT_EQ(GetSoundPlayPosition(sound), 0);
        }
    }
}

TEST_F(SoundTest, OggDecodesToItsExactLengthAndStreamsAsItDecodesWhole) {
    constexpr int kFrames = 30011;  // not a multiple of any block size
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::vector<uint8_t> ogg =
            dataset::EncodeOggVorbis(MakeTones(kFrames, channels), channels, kRate, 7);
        ASSERT_FALSE(ogg.empty());
        const std::string path = Write("tones.ogg", ogg);
        std::vector<int16_t> reference;
        for (int mode = 0; mode <= 2; ++mode) {
            SCOPED_TRACE(mode);
            const SoundHandle sound = Load(path, mode);
            ASSERT_GT(sound, 0);
            EXPECT_EQ(kit::GetSoundTotalFrames(sound), kFrames);
            EXPECT_EQ(GetSoundFrequency(sound), kRate);
            const std::vector<int16_t> out = PlayThrough(sound, kFrames + 50);
            if (mode == 0) {
                reference = out;
                // Something came out, and a mono sound sounds the same on both sides.
                int loud = 0;
                for (int i = 0; i < kFrames; ++i) {
                    loud += out[2 * i] > 3000 ? 1 : 0;
                    if (channels == 1) ASSERT_EQ(out[2 * i], out[2 * i + 1]);
                }
                EXPECT_GT(loud, kFrames / 10);
            } else {
                EXPECT_TRUE(out == reference);
            }
            for (int i = 2 * kFrames; i < 2 * (kFrames + 50); ++i) ASSERT_EQ(out[i], 0);
        }
    }
}

TEST_F(SoundTest, DamagedFilesGiveMinusOne) {
    const std::vector<uint8_t> wav = dataset::EncodeWav(MakeRamp(100, 1), 1, kRate);
    const std::vector<uint8_t> ogg = dataset::EncodeOggVorbis(MakeTones(20000, 2), 2, kRate, 3);
    const auto patched = [](std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> with) {
        for (size_t i = 0; i < with.size(); ++i) bytes[at + i] = with[i];
        return bytes;
    };
    const auto cut = [](const std::vector<uint8_t>& bytes, size_t size) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size));
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a sound", std::vector<uint8_t>(200, 0x5A)},
        {"RIFF head only", cut(wav, 12)},
        {"format cut short", cut(wav, 30)},
        {"no data chunk", cut(wav, 36)},
        {"data cut short", cut(wav, wav.size() - 20)},
        {"compressed format", patched(wav, 20, {2, 0})},
        {"three channels", patched(wav, 22, {3, 0})},
        {"24 bits", patched(wav, 34, {24, 0})},
        {"block size wrong", patched(wav, 32, {4, 0})},
        {"rate 0", patched(wav, 24, {0, 0, 0, 0})},
        {"huge chunk size", patched(wav, 16, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"Ogg first page only", cut(ogg, 58)},
        {"Ogg head damaged", patched(ogg, 28, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"Ogg magic then noise", patched(std::vector<uint8_t>(500, 0x33), 0, {'O', 'g', 'g', 'S'})},
    };
    for (const Case& c : cases) {
        const std::string path = Write("bad.snd", c.bytes);
        for (int mode = 0; mode <= 2; ++mode)
            EXPECT_EQ(Load(path, mode), -1) << c.what << ", mode " << mode;
    }
    EXPECT_EQ(Load(m_Folder.File("missing.wav"), 0), -1);
    EXPECT_EQ(Load(m_Folder.File("missing.ogg"), 2), -1);
    EXPECT_EQ(SetSoundStorageMode(3), -1);
}

TEST_F(SoundTest, AnOggWhoseLastPageClaimsMillionsOfFramesHasItsRealLengthInEveryMode) {
    if (!testsupport::CanLimitAddressSpace()) GTEST_SKIP() << "address space cannot be limited";
    constexpr int kFrames = 300000;  // enough for several pages, so the last page's claim stands
    // The encoder's last page trims its last block to kFrames; claiming more, the stream gives
    // every frame of that block, which is its real length then.
    constexpr int kMostFrames = kFrames + 2048;
    constexpr int64_t kClaimed = 268000000;
    const std::vector<uint8_t> ogg = dataset::WithClaimedOggLength(
        dataset::EncodeOggVorbis(MakeTones(kFrames, 1), 1, kRate, 9), kClaimed);
    const std::string path = Write("claims.ogg", ogg);
    ASSERT_LT(ogg.size(), 20000u);
    const auto claim = kit::OpenSoundDecoder(
        kit::OpenMemorySoundSource(std::make_shared<std::vector<uint8_t>>(ogg)));
    ASSERT_NE(claim, nullptr);
    ASSERT_EQ(claim->Format().frames, kClaimed);  // what the headers say, before it is measured

    // Decoded whole at the claimed length, the samples would take 536 MB.
    EXPECT_TRUE(testsupport::RunsWithinAddressSpace(256u << 20, [&] {
        SetSoundStorageMode(0);
        const SoundHandle sound = LoadSoundFile(path.c_str(), 3, -1);
        const int64_t frames = kit::GetSoundTotalFrames(sound);
        return sound > 0 && frames >= kFrames && frames <= kMostFrames;
    }));

    std::vector<int16_t> reference;
    int64_t length = 0;
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        const SoundHandle sound = Load(path, mode);
        ASSERT_GT(sound, 0);
        const std::vector<int16_t> out = PlayThrough(sound, kMostFrames + 50);
        if (mode == 0) {
            length = kit::GetSoundTotalFrames(sound);
            EXPECT_GE(length, kFrames);
            EXPECT_LE(length, kMostFrames);
            reference = out;
        } else {
            // The streamed modes know the length before they decode: the same as decoded whole.
            EXPECT_EQ(kit::GetSoundTotalFrames(sound), length);
            EXPECT_TRUE(out == reference);
        }
        EXPECT_EQ(IsSoundPlaying(sound), 0);
    }
}

TEST_F(SoundTest, ASoundThatDoesNotFitInMemoryIsRefusedWithALogLine) {
    if (!testsupport::CanLimitAddressSpace()) GTEST_SKIP() << "address space cannot be limited";
    // Twelve million 8-bit frames: 12 MB of file, 24 MB of samples decoded.
    constexpr int kFrames = 12000000;
    const std::string path =
        Write("long.wav", dataset::EncodeWav(MakeLevel(kFrames, 256), 1, kRate, 8));
    testsupport::cScopedCurrentFolder here(m_Folder.Path());
    EXPECT_TRUE(testsupport::RunsWithinAddressSpace(16u << 20, [] {
        SetLogFileEnabled(1);
        SetSoundStorageMode(0);
        return LoadSoundFile("long.wav", 3, -1) == -1;
    }));
    EXPECT_NE(ReadLog().find("メモリが足りずファイルを読み込めません : long.wav\n"),
              std::string::npos);
    // With the memory it needs, the same file loads.
    const SoundHandle sound = Load("long.wav", 0);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(kit::GetSoundTotalFrames(sound), kFrames);
}

TEST_F(SoundTest, OggWithDamagedAudioPlaysToAnEndWithoutCrashing) {
    std::vector<uint8_t> ogg = dataset::EncodeOggVorbis(MakeTones(40000, 2), 2, kRate, 5);
    ASSERT_GT(ogg.size(), 4000u);
    for (size_t i = ogg.size() / 3; i < ogg.size() / 3 + 600; ++i) ogg[i] ^= 0xA5;
    const std::string path = Write("hurt.ogg", ogg);
    for (int mode = 0; mode <= 2; ++mode) {
        const SoundHandle sound = Load(path, mode);
        if (sound == -1) continue;  // found out at load: fine as well
        PlaySoundHandle(sound, SoundPlayBackground, 1);
        Mix(kRate * 2);
        EXPECT_EQ(IsSoundPlaying(sound), 0) << mode;
    }
}

TEST_F(SoundTest, EachPlayTakesTheNextOfThreeVoices) {
    const SoundHandle sound =
        Load(Write("level.wav", dataset::EncodeWav(MakeLevel(10000, 1000), 1, kRate)), 0);
    ASSERT_GT(sound, 0);
    const int expected[] = {1000, 2000, 3000, 3000};  // a fourth play cuts the oldest short
    for (const int level : expected) {
        ASSERT_EQ(PlaySoundHandle(sound, SoundPlayBackground, 1), 0);
        EXPECT_EQ(GetSoundPlayPosition(sound), 0);  // positions are the newest voice's
        const std::vector<int16_t> out = Mix(100);
        EXPECT_EQ(out.front(), level);
        EXPECT_EQ(out.back(), level);
        EXPECT_EQ(GetSoundPlayPosition(sound), 100);
    }
    // Stopping silences every voice and keeps the place; a resume goes on from it on one voice.
    ASSERT_EQ(StopSoundHandle(sound), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    EXPECT_EQ(Mix(10).back(), 0);
    EXPECT_EQ(GetSoundPlayPosition(sound), 100);
    ASSERT_EQ(PlaySoundHandle(sound, SoundPlayBackground, 0), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    EXPECT_EQ(Mix(50).back(), 1000);
    EXPECT_EQ(GetSoundPlayPosition(sound), 150);
    // Resuming what already plays changes nothing.
    ASSERT_EQ(PlaySoundHandle(sound, SoundPlayBackground, 0), 0);
    EXPECT_EQ(GetSoundPlayPosition(sound), 150);
    EXPECT_EQ(Mix(1).back(), 1000);
}

TEST_F(SoundTest, PositionsAreExactToTheSampleFrame) {
    constexpr int kFrames = 20000;
    const std::vector<int16_t> ramp = MakeRamp(kFrames, 1);
    const SoundHandle wav = Load(Write("ramp.wav", dataset::EncodeWav(ramp, 1, kRate)), 0);
    ASSERT_GT(wav, 0);

    // A place set while silent is where the next play starts, resumed or restarted.
    ASSERT_EQ(SetSoundPlayPosition(500, wav), 0);
    ASSERT_EQ(PlaySoundHandle(wav, SoundPlayBackground, 0), 0);
    EXPECT_EQ(Mix(3).front(), ramp[500]);
    EXPECT_EQ(GetSoundPlayPosition(wav), 503);
    StopSoundHandle(wav);
    ASSERT_EQ(SetSoundPlayPosition(700, wav), 0);
    ASSERT_EQ(PlaySoundHandle(wav, SoundPlayBackground, 1), 0);
    EXPECT_EQ(Mix(1).front(), ramp[700]);
    // Moving a playing sound moves what is heard next.
    ASSERT_EQ(SetSoundPlayPosition(9000, wav), 0);
    EXPECT_EQ(Mix(1).front(), ramp[9000]);
    StopSoundHandle(wav);

    // The virtual clock plays 44100 frames a second, with no drift from rounding.
    SetSoundPlayPosition(0, wav);
    PlaySoundHandle(wav, SoundPlayBackground, 0);
    Sleep(17);
    EXPECT_EQ(GetSoundPlayPosition(wav), 749);
    Sleep(16);
    EXPECT_EQ(GetSoundPlayPosition(wav), 1455);
    headless::AdvanceClock(100);
    EXPECT_EQ(GetSoundPlayPosition(wav), 5865);
    StopSoundHandle(wav);

    // A place past the end is the end: the sound is over at once. Before the start is refused.
    ASSERT_EQ(SetSoundPlayPosition(kFrames + 5000, wav), 0);
    EXPECT_EQ(GetSoundPlayPosition(wav), kFrames);
    PlaySoundHandle(wav, SoundPlayBackground, 0);
    Mix(1);
    EXPECT_EQ(IsSoundPlaying(wav), 0);
    EXPECT_EQ(SetSoundPlayPosition(-1, wav), -1);

    // A streamed Ogg seeks to the exact frame: it sounds as the whole decode does from there.
    const std::string oggPath =
        Write("tones.ogg", dataset::EncodeOggVorbis(MakeTones(kFrames, 2), 2, kRate, 9));
    const SoundHandle whole = Load(oggPath, 0);
    const SoundHandle streamed = Load(oggPath, 2);
    ASSERT_GT(whole, 0);
    ASSERT_GT(streamed, 0);
    const std::vector<int16_t> reference = PlayThrough(whole, kFrames);
    for (const int start : {0, 1, 4095, 4096, 12345, kFrames - 3}) {
        SetSoundPlayPosition(start, streamed);
        PlaySoundHandle(streamed, SoundPlayBackground, 0);
        const std::vector<int16_t> out = Mix(3);
        StopSoundHandle(streamed);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(out[static_cast<size_t>(i)], reference[static_cast<size_t>(2 * start + i)])
                << "from " << start;
        EXPECT_EQ(GetSoundPlayPosition(streamed), start + 3);
    }
}

TEST_F(SoundTest, LoopPlayReturnsToTheLoopStart) {
    constexpr int kFrames = 22050;  // half a second
    const std::vector<int16_t> ramp = MakeRamp(kFrames, 2);
    const std::string wavPath = Write("loop.wav", dataset::EncodeWav(ramp, 2, kRate));
    const std::string oggPath =
        Write("loop.ogg", dataset::EncodeOggVorbis(MakeTones(kFrames, 2), 2, kRate, 11));
    struct Case {
        std::string path;
        int mode;
    };
    for (const Case& c : {Case{wavPath, 0}, Case{wavPath, 2}, Case{oggPath, 0}, Case{oggPath, 2}}) {
        SCOPED_TRACE(testing::Message() << c.path << " mode " << c.mode);
        const SoundHandle sound = Load(c.path, c.mode);
        ASSERT_GT(sound, 0);
        const std::vector<int16_t> once = PlayThrough(sound, kFrames);
        ASSERT_EQ(SetSoundLoopStartMs(200, sound), 0);  // 8820 frames in
        SetSoundPlayPosition(0, sound);
        ASSERT_EQ(PlaySoundHandle(sound, SoundPlayLoop, 1), 0);
        const std::vector<int16_t> out = Mix(kFrames + 300);
        EXPECT_EQ(IsSoundPlaying(sound), 1);
        EXPECT_EQ(GetSoundPlayPosition(sound), 8820 + 300);
        for (int i = 0; i < 300 * 2; ++i)
            ASSERT_EQ(out[static_cast<size_t>(2 * kFrames + i)],
                      once[static_cast<size_t>(2 * 8820 + i)])
                << i;
        // Twice round.
        Mix(kFrames - 8820);
        EXPECT_EQ(GetSoundPlayPosition(sound), 8820 + 300);
        // A loop start past the end loops to the start.
        ASSERT_EQ(SetSoundLoopStartMs(5000, sound), 0);
        Mix(kFrames - 8820 - 300 + 10);
        EXPECT_EQ(GetSoundPlayPosition(sound), 10);
        StopSoundHandle(sound);
    }
}

TEST_F(SoundTest, VolumeClonesAndDeletion) {
    const SoundHandle sound =
        Load(Write("level.wav", dataset::EncodeWav(MakeLevel(5000, 1000), 1, kRate)), 0);
    ASSERT_GT(sound, 0);
    // Gain (v / 255)^2: 0 is silent, 128 about a quarter, 255 unchanged.
    struct Case {
        int volume, level;
    };
    for (const Case c :
         {Case{0, 0}, Case{128, 251}, Case{250, 961}, Case{255, 1000}, Case{999, 1000}}) {
        ASSERT_EQ(SetSoundVolume(c.volume, sound), 0);
        PlaySoundHandle(sound, SoundPlayBackground, 1);
        EXPECT_EQ(Mix(1).front(), c.level) << c.volume;
        StopSoundHandle(sound);
    }

    // A copy shares the data and the volume but has voices and a place of its own.
    SetSoundVolume(128, sound);
    SetSoundLoopStartMs(10, sound);
    const SoundHandle copy = Keep(CloneSound(sound, 3));
    ASSERT_GT(copy, 0);
    ASSERT_NE(copy, sound);
    EXPECT_EQ(kit::GetSoundTotalFrames(copy), 5000);
    EXPECT_EQ(GetSoundFrequency(copy), kRate);
    const int before = GetSoundPlayPosition(sound);
    SetSoundPlayPosition(1234, copy);
    EXPECT_EQ(GetSoundPlayPosition(sound), before);
    SetSoundPlayPosition(0, sound);
    PlaySoundHandle(sound, SoundPlayBackground, 1);
    PlaySoundHandle(copy, SoundPlayLoop, 0);
    EXPECT_EQ(Mix(1).front(), 2 * 251);
    // Deleting the original leaves the copy playing; a deleted handle names nothing any more.
    ASSERT_EQ(DeleteHandle(sound), 0);
    EXPECT_EQ(Mix(1).front(), 251);
    EXPECT_EQ(IsSoundPlaying(sound), -1);
    EXPECT_EQ(DeleteHandle(sound), -1);
    // Round the loop from 1236: to the end at 5000, then on from 441, the loop start it took.
    Mix(5000);
    EXPECT_EQ(GetSoundPlayPosition(copy), 441 + 1236);
    m_Handles.erase(m_Handles.begin());

    // Handles that name no sound.
    for (const SoundHandle bad : {0, -1, kit::MakeHandle(kit::HandleKind::Image, 0), sound}) {
        EXPECT_EQ(PlaySoundHandle(bad, SoundPlayBackground, 1), -1);
        EXPECT_EQ(StopSoundHandle(bad), -1);
        EXPECT_EQ(IsSoundPlaying(bad), -1);
        EXPECT_EQ(SetSoundPlayPosition(0, bad), -1);
        EXPECT_EQ(GetSoundPlayPosition(bad), -1);
        EXPECT_EQ(GetSoundFrequency(bad), -1);
        EXPECT_EQ(SetSoundLoopStartMs(0, bad), -1);
        EXPECT_EQ(SetSoundVolume(0, bad), -1);
        EXPECT_EQ(CloneSound(bad, 3), -1);
    }
}

TEST(SoundEncoding, TheSameSamplesGiveTheSameOggBytes) {
    const std::vector<int16_t> samples = MakeTones(20000, 2);
    EXPECT_EQ(dataset::EncodeOggVorbis(samples, 2, kRate, 1),
              dataset::EncodeOggVorbis(samples, 2, kRate, 1));
}

}  // namespace
