// What loading a music track costs. A streamed track (storage mode 2, as the game loads its
// music) has its length counted from its packets' block sizes, read through once without
// decoding; beside it, the same track opened only (the floor) and decoded whole (mode 0, what
// the length would cost if it were found by decoding). "per_audio_second" is the time per second
// of music. Runs on the generated data set.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/common/sound.h"
#include "platform/common/sound_decode.h"
#include "platform/kit.h"

namespace {

const std::string kTrack = std::string(TOVRA_DATA_DIR) + "/data/BGM/03_Stage1.ogg";

void CountAudioSeconds(benchmark::State& state, int64_t frames) {
    state.counters["per_audio_second"] = benchmark::Counter(
        static_cast<double>(frames) / kit::kMixRate,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OpenTrackOnly(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        auto decoder = kit::OpenSoundDecoder(kit::OpenFileSoundSource(kTrack));
        if (!decoder) {
            state.SkipWithError("the generated data set is missing (build the dataset target)");
            return;
        }
        frames = decoder->Format().frames;
        benchmark::DoNotOptimize(decoder.get());
    }
    CountAudioSeconds(state, frames);
}
BENCHMARK(BM_OpenTrackOnly)->Unit(benchmark::kMillisecond);

void LoadTrack(benchmark::State& state, int mode) {
    int64_t frames = 0;
    SetSoundStorageMode(mode);
    for (auto _ : state) {
        const SoundHandle sound = LoadSoundFile(kTrack.c_str(), 3, -1);
        if (sound <= 0) {
            state.SkipWithError("the generated data set is missing (build the dataset target)");
            break;
        }
        frames = kit::GetSoundTotalFrames(sound);
        DeleteHandle(sound);
    }
    SetSoundStorageMode(0);
    CountAudioSeconds(state, frames);
}

void BM_LoadStreamedTrack(benchmark::State& state) {
    LoadTrack(state, 2);
}
BENCHMARK(BM_LoadStreamedTrack)->Unit(benchmark::kMillisecond);

void BM_LoadTrackDecodedWhole(benchmark::State& state) {
    LoadTrack(state, 0);
}
BENCHMARK(BM_LoadTrackDecodedWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
