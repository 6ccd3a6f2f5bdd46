// The kit's one generator: MT19937 with the 1998 reference seeding. Replays, the play data's
// scramble and every random choice in the game depend on this exact sequence, so nothing here
// may change its outputs.
#include <cstdint>

#include "platform/kit.h"

namespace {

constexpr int kWords = 624;
constexpr int kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

struct MersenneState {
    uint32_t words[kWords];
    int index = kWords;
    bool seeded = false;
    // Not part of the sequence: only GetRandomPosition reads these.
    uint32_t seed = 0;
    uint64_t draws = 0;
};

MersenneState g_Random;
RandomDrawObserver g_RandomDrawObserver = nullptr;

void Regenerate(MersenneState& s) {
    auto mix = [](uint32_t a, uint32_t b, uint32_t far) {
        const uint32_t y = (a & kUpper) | (b & kLower);
        return far ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    };
    int k = 0;
    for (; k < kWords - kShift; ++k)
        s.words[k] = mix(s.words[k], s.words[k + 1], s.words[k + kShift]);
    for (; k < kWords - 1; ++k)
        s.words[k] = mix(s.words[k], s.words[k + 1], s.words[k + kShift - kWords]);
    s.words[kWords - 1] = mix(s.words[kWords - 1], s.words[0], s.words[kShift - 1]);
    s.index = 0;
}

void Seed(MersenneState& s, uint32_t x) {
    s.seed = x;
    s.draws = 0;
    for (int i = 0; i < kWords; ++i) {
        s.words[i] = x & 0xFFFF0000u;
        x = x * 69069u + 1u;
        s.words[i] |= x >> 16;
        x = x * 69069u + 1u;
    }
    s.seeded = true;
    Regenerate(s);
}

uint32_t NextOutput(MersenneState& s) {
    if (!s.seeded) Seed(s, 4357u);
    if (s.index >= kWords) Regenerate(s);
    ++s.draws;
    uint32_t y = s.words[s.index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace

int SeedRandom(int seed) {
    Seed(g_Random, static_cast<uint32_t>(seed));
    return 0;
}

int GetRandomInt(int max) {
    // floor(r * (max + 1) / 2^32): |product| < 2^63, and >> on a negative value is an arithmetic
    // shift, so a negative max rounds towards minus infinity as the game expects.
    const int64_t span = static_cast<int64_t>(max) + 1;
    const int64_t product = static_cast<int64_t>(NextOutput(g_Random)) * span;
    const int result = static_cast<int>(product >> 32);
    if (g_RandomDrawObserver) g_RandomDrawObserver(max, result);
    return result;
}

RandomPosition GetRandomPosition() {
    return {g_Random.seeded ? g_Random.seed : 4357u, g_Random.draws};
}

void SetRandomDrawObserver(RandomDrawObserver observer) {
    g_RandomDrawObserver = observer;
}
