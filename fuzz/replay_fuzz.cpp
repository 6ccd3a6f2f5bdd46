// Fuzzes the replay decoder: the input is a replay file's bytes, decoded in all three depths. A
// replay that decodes whole must encode to bytes that decode the same, and is played back for a
// few game updates from its logs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/input_system.h"
#include "fuzz_support.h"
#include "game/game_system.h"
#include "game/replay_format.h"
#include "game/score_system.h"

namespace {

using fuzzsupport::Require;

// Compares the two objects byte for byte, so every byte of T must match, not only its named
// fields.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The input system and game are singletons shared by every input, so the replay log is cleared
// both before and after play; otherwise one input's logs would carry into the next.
void PlayBack(const ReplayImage& image) {
    cInputSystem& input = cInputSystem::GetInstance();
    input.ClearReplayLog();
    input.logs = image.logs;
    cGameSystem& game = cGameSystem::GetInstance();
    Require(
        game.Start(image.params.mode, image.params.section, &image.params, image.records.data()),
        "a replay that decodes whole starts");
    for (int i = 0; i < 4; ++i) game.Update(false);
    game.End();
    input.ClearReplayLog();
}

// A finished game, its logs closed as a saved replay's are.
ReplayImage SeedImage(PlayMode mode, int section, int changes) {
    ReplayImage image;
    image.name = "SEED";
    image.date = {2024, 6, 1, 12, 0, 0};
    image.params.mode = mode;
    image.params.level = mode == PlayMode::Extra ? 3 : 1;
    image.params.section = section;
    image.params.firstSection = mode == PlayMode::FullGame ? 1 : section;
    image.params.lifeCapCode = mode == PlayMode::Extra ? 5 : 4;
    image.params.seed = 31415926;
    for (int s = 0; s < cScoreSystem::kSectionCount; ++s) {
        image.records[static_cast<size_t>(s)].score = 1000 * s;
        auto& log = image.logs[static_cast<size_t>(s)];
        log.push_back({0, 0});
        // Each section's log opens with a frame-0 entry and closes with the end marker; change c
        // lands at frame c*17 with value c*5 kept to seven bits, so two changes give {0,0},
        // {17,5}, {34,10}, then the end entry.
        for (int c = 1; c <= changes; ++c)
            log.push_back({uint32_t(c * 17), uint32_t(c * 5 & 0x7F)});
        log.push_back({kInputLogEndFrame, 0});
    }
    return image;
}

void WriteSeeds() {
    struct Seed {
        const char* name;
        PlayMode mode;
        int section, changes;
    };
    const Seed seeds[] = {{"practice.vorn", PlayMode::Practice, 4, 3},
                          {"full.vorn", PlayMode::FullGame, 3, 2},
                          {"extra.vorn", PlayMode::Extra, 8, 5},
                          {"quiet.vorn", PlayMode::Practice, 1, 0}};
    // Each seed is a finished game encoded as a replay file, covering practice, full-game and
    // extra modes, plus one practice seed with no input changes.
    for (const Seed& seed : seeds)
        fuzzsupport::WriteSeed(seed.name,
                               EncodeReplay(SeedImage(seed.mode, seed.section, seed.changes)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("replay_fuzz");
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    return 0;
}

// The header-only read is the reference: its result starts the chain of depth checks, and its
// name, date and parameters are what every deeper read must match.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    const std::span<const uint8_t> bytes(data, size);
    ReplayImage header;
    const ReplayResult headerResult = DecodeReplay(bytes, kReplayReadHeader, &header);
    bool shallowerWhole = headerResult == kReplayOk;
    // Depths run from header-only up to everything; a failure at one depth sets shallowerWhole
    // false, so any success at a later depth trips the chain requirement.
    for (int depth = kReplayReadHeader; depth <= kReplayReadAll; ++depth) {
        ReplayImage image;
        const ReplayResult result = DecodeReplay(bytes, depth, &image);
        Require(result == kReplayOk || result == kReplayInvalid, "a decoder result");
        Require(result != kReplayOk || shallowerWhole, "a deeper read needs the shallower whole");
        shallowerWhole = result == kReplayOk;
        if (result != kReplayOk) continue;
        Require(image.name.size() < kReplayNameSize, "the name fits its buffer");
        Require(image.name.find('\0') == std::string::npos, "the name ends at its first zero");
        Require(ParamsInRange(image.params), "the parameters of a replay are in range");
        Require(image.name == header.name && SameBytes(image.date, header.date) &&
                    SameBytes(image.params, header.params),
                "every depth reads the same header");
        // Only the full read carries the logs, so only it is encoded again and played back.
        if (depth != kReplayReadAll) continue;

        // The round trip compares encodings rather than images: encode, decode, then encode again,
        // and the second bytes must equal the first.
        const std::vector<uint8_t> again = EncodeReplay(image);
        ReplayImage reread;
        Require(DecodeReplay(again, kReplayReadAll, &reread) == kReplayOk,
                "what the encoder writes decodes");
        Require(EncodeReplay(reread) == again, "a decoded replay encodes unchanged");
        PlayBack(image);
    }
    return 0;
}
