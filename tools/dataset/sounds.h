// The sounds of the data set: short generated tones for the 32 effects (WAV) and short generated
// loops for the 20 music tracks (Ogg Vorbis), under the names the game loads them by.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dataset {

// Paths relative to the output root, in the game's index order.
std::span<const char* const> GetEffectPaths();
std::span<const char* const> GetMusicPaths();

inline constexpr int kSoundRate = 44100;
// Every track is this long: enough to hear, small enough to keep the set small.
inline constexpr int kMusicFrames = 3 * kSoundRate;

// Interleaved signed 16-bit samples as a PCM WAV of 8 or 16 bits (8-bit keeps the top byte).
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int rate,
                               int bits = 16);
// Interleaved signed 16-bit samples as an Ogg Vorbis stream (fixed quality and stream serial, so
// the same samples give the same bytes with the same library). Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate,
                                     uint32_t serial);

// The stream with its last page claiming a length of frames (the page's checksum set again, so
// only the claim is wrong): for tests of readers that must not believe it.
std::vector<uint8_t> WithClaimedOggLength(std::vector<uint8_t> ogg, int64_t frames);

// The samples of effect index (0..31) and of track index (0..19), interleaved.
std::vector<int16_t> MakeEffectSamples(int index, int* channels);
std::vector<int16_t> MakeMusicSamples(int index);  // stereo, kMusicFrames frames

// Writes every effect and track under root. False with a reason on the first failure.
bool BuildSounds(const std::filesystem::path& root, std::string& error);

}  // namespace dataset
