// How fast the kit's generator draws: every bullet spread and item scatter goes through it.
#include <benchmark/benchmark.h>

#include "platform/kit.h"

namespace {

void BM_GetRandomInt(benchmark::State& state) {
    SeedRandom(4357);
    int max = 359999;
    for (auto _ : state) benchmark::DoNotOptimize(GetRandomInt(max));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRandomInt);

void BM_SeedRandom(benchmark::State& state) {
    int seed = 0;
    for (auto _ : state) {
        SeedRandom(seed++);
        benchmark::DoNotOptimize(GetRandomInt(100));
    }
}
BENCHMARK(BM_SeedRandom);

}  // namespace

BENCHMARK_MAIN();
