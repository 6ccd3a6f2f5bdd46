// What mixing costs: one second of audio with eight effects and one streamed track playing, as
// the real backend's audio thread would mix it. One iteration is one second of audio, so the time
// per iteration (also shown as "per_audio_second") over one second is the share of one core the
// mixer takes. Runs on the generated data set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/common/sound.h"
#include "platform/kit.h"

namespace {

const std::string kRunDir = TOVRA_DATA_DIR;

const char* const kEffects[] = {
    "/data/SE/system_se_A_09.wav", "/data/SE/power33.wav",
    "/data/SE/gun11_r.wav",        "/data/SE/shoot17.wav",
    "/data/SE/plodeM.wav",         "/data/SE/impact_B04_big.wav",
    "/data/SE/coin04.wav",         "/data/SE/pelton/CAUTION_SE_SIREN_3Loop.wav",
};
const char* const kTrack = "/data/BGM/03_Stage1.ogg";

// Loads with the game's storage modes and starts everything looping, so every voice stays busy.
std::vector<SoundHandle> StartSounds(bool withEffects) {
    std::vector<SoundHandle> sounds;
    SetSoundStorageMode(0);
    if (withEffects)
        for (const char* effect : kEffects)
            sounds.push_back(LoadSoundFile((kRunDir + effect).c_str(), 3, -1));
    SetSoundStorageMode(2);
    sounds.push_back(LoadSoundFile((kRunDir + kTrack).c_str(), 3, -1));
    SetSoundStorageMode(0);
    for (const SoundHandle sound : sounds) {
        SetSoundVolume(200, sound);
        PlaySoundHandle(sound, SoundPlayLoop, 1);
    }
    return sounds;
}

void MixOneSecond(benchmark::State& state, bool withEffects) {
    const std::vector<SoundHandle> sounds = StartSounds(withEffects);
    for (const SoundHandle sound : sounds) {
        if (sound <= 0) {
            state.SkipWithError("the generated data set is missing (build the dataset target)");
            return;
        }
    }
    // The real device asks for 1024 frames at a time.
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (int done = 0; done < kit::kMixRate; done += 1024) {
            const int frames = std::min(1024, kit::kMixRate - done);
            kit::MixSound(out.data(), frames);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["per_audio_second"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (const SoundHandle sound : sounds) DeleteHandle(sound);
}

void BM_MixEightEffectsAndStreamedTrack(benchmark::State& state) {
    MixOneSecond(state, true);
}
BENCHMARK(BM_MixEightEffectsAndStreamedTrack)->Unit(benchmark::kMillisecond);

void BM_MixStreamedTrackOnly(benchmark::State& state) {
    MixOneSecond(state, false);
}
BENCHMARK(BM_MixStreamedTrackOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
