// Fuzzes the replay reader: the input is a replay slot's file, read in all three depths. A
// replay that reads whole is played back for a few game updates from its logs, saved again and
// must read again.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/input_system.h"
#include "fuzz_support.h"
#include "game/game_system.h"
#include "game/replay_file.h"
#include "game/score_system.h"

namespace {

using fuzzsupport::Require;

constexpr int kSlot = 7;
constexpr int kAgainSlot = 8;

bool ParamsInRange(const PlayParams& p) {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    return in(p.mode, 0, 2) && in(p.level, 0, 4) && in(p.section, 0, 10) &&
           in(p.firstSection, 0, 10) && in(p.speedCode, 0, 4) && in(p.shotType, 0, 2) &&
           in(p.spellType, 0, 2) && in(p.lifeCapCode, 0, 5);
}

void PlayBack(const PlayParams& params, const StageRecord* records, const char* name) {
    cGameSystem& game = cGameSystem::GetInstance();
    Require(game.Start(params.mode, params.section, &params, records),
            "a replay that reads whole starts");
    for (int i = 0; i < 4; ++i) game.Update(false);
    Require(WriteReplay(kAgainSlot, name) == kReplayOk, "a played replay saves");
    game.End();
    cInputSystem::GetInstance().ClearReplayLog();
    Require(ReadReplay(kAgainSlot, kReplayReadAll, nullptr, nullptr, nullptr, nullptr) == kReplayOk,
            "what the game saves reads again");
}

// A finished game as the game system, score system and input system hold it.
void SetUpGame(int mode, int section, int changes) {
    PlayParams& params = cGameSystem::GetInstance().params;
    params = PlayParams{};
    params.mode = mode;
    params.level = mode == 2 ? 3 : 1;
    params.section = section;
    params.firstSection = mode == 0 ? 1 : section;
    params.lifeCapCode = mode == 2 ? 5 : 4;
    params.seed = 31415926;
    cInputSystem& input = cInputSystem::GetInstance();
    input.ClearReplayLog();
    for (int s = 0; s < 11; ++s) {
        StageRecord& record = cScoreSystem::GetInstance().records[static_cast<size_t>(s)];
        record = StageRecord{};
        record.score = 1000 * s;
        if (s > section) continue;
        input.logs[static_cast<size_t>(s)].push_back({0, 0});
        for (int c = 1; c <= changes; ++c)
            input.logs[static_cast<size_t>(s)].push_back(
                {uint32_t(c * 17), uint32_t(c * 5 & 0x7F)});
    }
}

void WriteSeeds() {
    struct Seed {
        const char* name;
        int mode, section, changes;
    };
    const Seed seeds[] = {{"practice.vorn", 1, 4, 3},
                          {"full.vorn", 0, 3, 2},
                          {"extra.vorn", 2, 8, 5},
                          {"quiet.vorn", 1, 1, 0}};
    for (const Seed& seed : seeds) {
        SetUpGame(seed.mode, seed.section, seed.changes);
        Require(WriteReplay(kSlot, "SEED") == kReplayOk, "the seed replay is written");
        fuzzsupport::WriteSeed(seed.name, fuzzsupport::ReadBytes("Replay/ora_Rep07.vorn"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("replay_fuzz");
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    fuzzsupport::WriteBytes("Replay/ora_Rep07.vorn", data, size);
    cInputSystem& input = cInputSystem::GetInstance();
    for (int mode = kReplayReadHeader; mode <= kReplayReadAll; ++mode) {
        input.ClearReplayLog();
        char name[kReplayNameSize];
        std::memset(name, 0x55, sizeof(name));
        DateRecord date{};
        PlayParams params;
        StageRecord records[11];
        const int result = ReadReplay(kSlot, mode, name, &date, &params, records);
        Require(result == kReplayOk || result == kReplayInvalid, "an existing file opens");
        if (result != kReplayOk) continue;
        Require(std::memchr(name, 0, sizeof(name)) != nullptr, "the name ends inside its buffer");
        Require(ParamsInRange(params), "the parameters of a replay are in range");
        if (mode == kReplayReadAll) PlayBack(params, records, name);
    }
    return 0;
}
