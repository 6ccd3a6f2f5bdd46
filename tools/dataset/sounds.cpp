/*
 * Generates every sound of the data set from formulas and writes it under the output root. Each
 * effect's samples from MakeEffectSamples go through EncodeWav, and each track's samples from
 * MakeMusicSamples go through EncodeOggVorbis with a serial of its own. A sound's list index alone
 * sets its shape, pitch and length, and the noise starts from a fixed seed, so a rebuild gives the
 * same WAV bytes. WithClaimedOggLength rewrites a finished stream's last page for reader tests.
 */
#include "sounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "file_out.h"

namespace dataset {

namespace {

// An effect's index here chooses its waveform, pitch and length in MakeEffectSamples, and from
// kFirstStereoEffect on it also makes the effect stereo, so moving an entry changes what is
// written for it.
const char* const kEffectPaths[] = {
    "data/SE/system_se_A_09.wav",
    "data/SE/system_se_A_07.wav",
    "data/SE/power33.wav",
    "data/SE/se_tinderbox_se_ignition02.wav",
    "data/SE/gun11_r.wav",
    "data/SE/shoot17.wav",
    "data/SE/ban.wav",
    "data/SE/se_tinderbox_element_water06.wav",
    "data/SE/plodeM.wav",
    "data/SE/don04.wav",
    "data/SE/warp01.wav",
    "data/SE/eco00.wav",
    "data/SE/puu21.wav",
    "data/SE/myshipdead.wav",
    "data/SE/lightning1.wav",
    "data/SE/wind08.wav",
    "data/SE/kaihou.wav",
    "data/SE/impact_A02.wav",
    "data/SE/coin04.wav",
    "data/SE/impact_B04_big.wav",
    "data/SE/impact_B04.wav",
    "data/SE/impact_A02_big.wav",
    "data/SE/impact_A06_big.wav",
    "data/SE/pelton/PLAYER_START.wav",
    "data/SE/pelton/Ses2_WARNING(LOW).wav",
    "data/SE/pelton/Ses2_THUNDER_CLOUD.wav",
    "data/SE/pelton/Ses2_ORA_SYSTEM.wav",
    "data/SE/pelton/Ses2_ARE_YOU_ALL_RIGHT_FEVER.wav",
    "data/SE/pelton/CAUTION_SE_SIREN_3Loop.wav",
    "data/SE/pelton/CAUTION_SE_SIREN_4Loop.wav",
    "data/SE/pelton/CAUTION_SE_BGFX.wav",
    "data/SE/pelton/pelton_Laser02.wav",
};

const char* const kMusicPaths[] = {
    "data/BGM/01_Opening.ogg",
    "data/BGM/02_Select.ogg",
    "data/BGM/03_Stage1.ogg",
    "data/BGM/03_Stage1_Short.ogg",
    "data/BGM/04_Boss1.ogg",
    "data/BGM/04_Boss1_Short.ogg",
    "data/BGM/05_Stage2.ogg",
    "data/BGM/05_Stage2_Short.ogg",
    "data/BGM/06_Boss2.ogg",
    "data/BGM/06_Boss2_Short.ogg",
    "data/BGM/07_Stage3.ogg",
    "data/BGM/07_Stage3_Short.ogg",
    "data/BGM/08_Boss3.ogg",
    "data/BGM/08_Boss3_Short.ogg",
    "data/BGM/09_LastBoss.ogg",
    "data/BGM/09_LastBoss_Short1.ogg",
    "data/BGM/09_LastBoss_Short2.ogg",
    "data/BGM/10_Ending.ogg",
    "data/BGM/11_Ex.ogg",
    "data/BGM/12_Siyoku.ogg",
};

// The effects from 23 on are the voice and siren effects: stereo, longer.
constexpr int kFirstStereoEffect = 23;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMusicQuality = 0.0f;  // about 64 kbit/s: plenty for plain tones
// Each track's Ogg serial is this value plus its index, which gives the twenty tracks distinct
// serials that repeat on every build.
constexpr uint32_t kSerialBase = 0x54565241;

void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Clamps to -1..1, then rounds half away from zero: 1.0 gives 32767, 0.5 gives 16384 (from
// 16383.5), and -1.0 gives -32767, so -32768 never appears.
int16_t ToSample(double value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

// A plain linear-congruential noise, so every run makes the same hiss.
class cNoise {
public:
    // The state wraps modulo 2^32; its top 24 bits divided by 2^23, minus 1, land in [-1, 1).
    double Next() {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<double>(m_State >> 8) / 8388608.0 - 1.0;
    }

private:
    // Every cNoise starts from this state, and MakeEffectSamples makes a new one per effect, so
    // each noise effect gets the same sequence.
    uint32_t m_State = 12345;
};

// With flush set, pending packets are forced into pages even when those pages are short; without
// it, only pages the stream counts as full come out.
void AppendPages(ogg_stream_state& stream, std::vector<uint8_t>& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

}  // namespace

std::span<const char* const> GetEffectPaths() {
    return kEffectPaths;
}

std::span<const char* const> GetMusicPaths() {
    return kMusicPaths;
}

// Any bits value other than 8 writes two bytes per sample. For example, 1000 mono 16-bit samples
// at 44100 give a dataSize of 2000, a RIFF size of 2036 and a byte rate of 88200.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int rate,
                               int bits) {
    const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: WAVE (4), the fmt chunk (24), the
    // data chunk header (8), then the data and its pad byte.
    PutLe32(out, 36 + dataSize + (dataSize & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint32_t>(channels));
    PutLe32(out, static_cast<uint32_t>(rate));
    PutLe32(out, static_cast<uint32_t>(rate * channels) * bytesPerSample);
    PutLe16(out, static_cast<uint32_t>(channels) * bytesPerSample);
    PutLe16(out, static_cast<uint32_t>(bits));
    PutTag(out, "data");
    PutLe32(out, dataSize);
    for (const int16_t sample : samples) {
        if (bits == 8) {
            // 8-bit PCM is unsigned, so each sample's top byte is shifted up by 128: -32767
            // becomes 0 and 32767 becomes 255.
            out.push_back(static_cast<uint8_t>((sample >> 8) + 128));
        } else {
            PutLe16(out, static_cast<uint16_t>(sample));
        }
    }
    if (dataSize & 1) out.push_back(0);
    return out;
}

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate,
                                     uint32_t serial) {
    std::vector<uint8_t> out;
    if (channels < 1 || channels > 2) return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, kMusicQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    ogg_packet header, commentHeader, codeHeader;
    // The identification, comment and codebook header packets must enter the stream before any
    // audio packet, and in this order.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The audio starts on a page of its own.
    AppendPages(stream, out, true);

    // Drains every block the analysis has ready, encodes it and moves its packets into the stream,
    // taking out only full pages.
    const auto drain = [&]() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(stream, out, false);
            }
        }
    };
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t kBlock = 1024;
    // Feeds at most 1024 frames per buffer, so a 3-second track of 132300 frames goes in as 129
    // full blocks and one block of 204. A trailing partial frame is never read.
    for (size_t start = 0; start < frames; start += kBlock) {
        const size_t count = std::min(kBlock, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] =
                    samples[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
                    32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end: the last page carries the exact length
    drain();
    AppendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Finds the last page by scanning back for its capture pattern, starting from the last place a
// 27-byte header fits and stopping at 0 even without a match. The input comes back unchanged when
// it is too short for a header or when that header's segment table runs past the end.
std::vector<uint8_t> WithClaimedOggLength(std::vector<uint8_t> ogg, int64_t frames) {
    if (ogg.size() < 27) return ogg;
    size_t at = ogg.size() - 27;
    while (at > 0 && std::memcmp(&ogg[at], "OggS", 4) != 0) --at;
    ogg_page page;
    page.header = &ogg[at];
    page.header_len = 27 + ogg[at + 26];
    if (at + static_cast<size_t>(page.header_len) > ogg.size()) return ogg;
    for (int i = 0; i < 8; ++i)
        ogg[at + 6 + static_cast<size_t>(i)] = static_cast<uint8_t>(frames >> (8 * i));
    page.body = &ogg[at + static_cast<size_t>(page.header_len)];
    // Header bytes 6 to 13, just rewritten low byte first, hold the granule position; the body
    // runs to the end of the buffer, and the checksum is set over header and body.
    page.body_len = static_cast<long>(ogg.size() - at) - page.header_len;
    ogg_page_checksum_set(&page);
    return ogg;
}

std::vector<int16_t> MakeEffectSamples(int index, int* channels) {
    const bool stereo = index >= kFirstStereoEffect;
    *channels = stereo ? 2 : 1;
    // Stereo effects last 0.3 s; mono ones last 0.08 s plus 0.04 s per step of index % 6, so index
    // 5 lasts 0.28 s, about 12348 frames.
    const double seconds = stereo ? 0.3 : 0.08 + 0.04 * (index % 6);
    const int frames = static_cast<int>(seconds * kSoundRate);
    // index % 12 raises 220 Hz by sixths of an octave: index 6 gives 440 Hz, and index 11 gives
    // about 784 Hz.
    const double base = 220.0 * std::pow(2.0, (index % 12) / 6.0);
    cNoise noise;
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames) * *channels);
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames;  // 0..1 through the effect
        // The envelope rises linearly over the first 200 frames, then falls with t to zero at the
        // end, peaking near 0.5.
        const double envelope = std::min(1.0, i / 200.0) * (1.0 - t) * 0.5;
        double value = 0.0;
        // Phase is summed frame by frame rather than computed from t, so the gliding pitches of
        // cases 1 and 3 stay continuous.
        switch (index % 4) {
            case 0:  // a plain blip
                phase += base / kSoundRate;
                value = std::sin(kTwoPi * phase);
                break;
            case 1:  // a square rising an octave
                phase += base * (1.0 + t) / kSoundRate;
                value = std::sin(kTwoPi * phase) >= 0.0 ? 0.6 : -0.6;
                break;
            case 2:  // a burst of noise
                value = noise.Next();
                break;
            default:  // a falling whistle
                phase += base * (2.0 - t) / kSoundRate;
                value = std::sin(kTwoPi * phase);
                break;
        }
        if (stereo) {
            // Two tones swapping sides, like a siren.
            const double swing = std::sin(kTwoPi * 4.0 * t);
            samples.push_back(ToSample(envelope * value * (0.5 + 0.5 * swing)));
            samples.push_back(ToSample(envelope * value * (0.5 - 0.5 * swing)));
        } else {
            samples.push_back(ToSample(envelope * value));
        }
    }
    return samples;
}

std::vector<int16_t> MakeMusicSamples(int index) {
    // A four-note figure per track over a held bass, eight notes a second.
    static const int kSteps[4][4] = {{0, 4, 7, 12}, {0, 3, 7, 10}, {0, 5, 9, 12}, {0, 2, 7, 9}};
    const int* figure = kSteps[index % 4];
    // The root is 110 Hz raised by index % 7 semitones, and the melody sits an octave above it:
    // for index 0, figure step 12 gives 440 Hz.
    const double root = 110.0 * std::pow(2.0, (index % 7) / 12.0);
    // 44100 / 8 gives 5512 frames per note, so a 132300-frame track holds 24 whole notes and 12
    // frames of a 25th.
    constexpr int kNoteFrames = kSoundRate / 8;
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(kMusicFrames) * 2);
    double melody = 0.0, bass = 0.0;
    for (int i = 0; i < kMusicFrames; ++i) {
        const int note = i / kNoteFrames;
        const double within = static_cast<double>(i % kNoteFrames) / kNoteFrames;
        const double pitch = root * 2.0 * std::pow(2.0, figure[note % 4] / 12.0);
        melody += pitch / kSoundRate;
        bass += root / kSoundRate;
        const double lead = std::sin(kTwoPi * melody) * (1.0 - within) * 0.3;
        const double low = std::sin(kTwoPi * bass) * 0.2;
        // The left channel takes 0.7 of the fading lead and the right 0.3, over equal bass, so the
        // peak of 0.41 is never clipped.
        samples.push_back(ToSample(lead * 0.7 + low));
        samples.push_back(ToSample(lead * 0.3 + low));
    }
    return samples;
}

// Effects are written first, as 16-bit WAVs with the channel count their samples were made with;
// the first failure stops the build and leaves error set.
bool BuildSounds(const std::filesystem::path& root, std::string& error) {
    for (size_t i = 0; i < std::size(kEffectPaths); ++i) {
        int channels = 1;
        const std::vector<int16_t> samples = MakeEffectSamples(static_cast<int>(i), &channels);
        if (!WriteFileIfChanged(root / kEffectPaths[i], EncodeWav(samples, channels, kSoundRate),
                                error))
            return false;
    }
    for (size_t i = 0; i < std::size(kMusicPaths); ++i) {
        const std::vector<uint8_t> ogg =
            EncodeOggVorbis(MakeMusicSamples(static_cast<int>(i)), 2, kSoundRate,
                            kSerialBase + static_cast<uint32_t>(i));
        if (ogg.empty()) {
            error = std::string("cannot encode ") + kMusicPaths[i];
            return false;
        }
        if (!WriteFileIfChanged(root / kMusicPaths[i], ogg, error)) return false;
    }
    return true;
}

}  // namespace dataset
