// The kit's sin, cos, atan2 and pow beside the C library's, on arguments of the kinds the game
// passes: the ratio is what a frame pays for results that are the same on every machine. A dense
// frame makes some tens of thousands of these calls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/kit_math.h"

namespace {

constexpr double kDegToRad = 0.01745277777777778;
constexpr size_t kArguments = 4096;

struct Arguments {
    std::vector<double> angles;  // radians of degree headings
    std::vector<double> dy, dx;  // differences of positions
    std::vector<double> base;    // 0..1, to a whole power 0..11
    std::vector<double> power;
};

const Arguments& GetArguments() {
    static const Arguments arguments = [] {
        Arguments a;
        unsigned state = 12345u;
        const auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return static_cast<double>((state >> 8) & 0xFFFFu) / 65536.0;
        };
        for (size_t i = 0; i < kArguments; ++i) {
            a.angles.push_back((next() * 720.0 - 360.0) * kDegToRad);
            a.dy.push_back(next() * 1200.0 - 600.0);
            a.dx.push_back(next() * 900.0 - 450.0);
            a.base.push_back(next());
            a.power.push_back(static_cast<double>(i % 12));
        }
        return a;
    }();
    return arguments;
}

template <double (*Fn)(double)>
void RunUnary(benchmark::State& state) {
    const std::vector<double>& x = GetArguments().angles;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fn(x[i]));
        i = (i + 1) % kArguments;
    }
    state.SetItemsProcessed(state.iterations());
}

// Fn(first[i], second[i]) over the argument lists.
template <double (*Fn)(double, double), std::vector<double> Arguments::*First,
          std::vector<double> Arguments::*Second>
void RunBinary(benchmark::State& state) {
    const Arguments& a = GetArguments();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fn((a.*First)[i], (a.*Second)[i]));
        i = (i + 1) % kArguments;
    }
    state.SetItemsProcessed(state.iterations());
}

// The C library's, through plain functions so both sides pay one call.
double LibSin(double x) {
    return std::sin(x);
}
double LibCos(double x) {
    return std::cos(x);
}
double LibAtan2(double y, double x) {
    return std::atan2(y, x);
}
double LibPow(double x, double y) {
    return std::pow(x, y);
}

BENCHMARK(RunUnary<LibSin>)->Name("Sin/CLibrary");
BENCHMARK(RunUnary<KitSin>)->Name("Sin/Kit");
BENCHMARK(RunUnary<LibCos>)->Name("Cos/CLibrary");
BENCHMARK(RunUnary<KitCos>)->Name("Cos/Kit");
BENCHMARK(RunBinary<LibAtan2, &Arguments::dy, &Arguments::dx>)->Name("Atan2/CLibrary");
BENCHMARK(RunBinary<KitAtan2, &Arguments::dy, &Arguments::dx>)->Name("Atan2/Kit");
BENCHMARK(RunBinary<LibPow, &Arguments::base, &Arguments::power>)->Name("Pow/CLibrary");
BENCHMARK(RunBinary<KitPow, &Arguments::base, &Arguments::power>)->Name("Pow/Kit");

}  // namespace

BENCHMARK_MAIN();
