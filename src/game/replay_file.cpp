#include "game/replay_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/input_system.h"
#include "core/save_file.h"
#include "game/game_control.h"
#include "game/play_params.h"
#include "game/score_system.h"

namespace {

// Far above any game's logs (a few hundred kilobytes); it only bounds what a damaged or foreign
// file can make the reader hold.
constexpr size_t kMaxReplayFileSize = 64u << 20;

}  // namespace

std::string GetReplayPath(int slot) {
    char path[64];
    std::snprintf(path, sizeof(path), "Replay\\ora_Rep%02d.vorn", slot);
    return path;
}

int WriteReplay(int slot, const char* name) {
    if (slot < 0 || slot >= kReplaySlotCount) return kReplayCannotOpen;
    ReplayImage image;
    image.params = GetGameControl().GetPlayParams();
    if (!ParamsInRange(image.params)) return kReplayCannotOpen;
    image.name = name ? name : "";
    GetLocalDateTime(&image.date);
    image.records = cScoreSystem::GetInstance().records;
    cInputSystem& input = cInputSystem::GetInstance();
    const std::vector<int> sections = GetReplaySections(image.params);
    const InputLogEntry end{kInputLogEndFrame, 0};
    for (int s : sections) {
        auto& log = image.logs[static_cast<size_t>(s)];
        log = input.logs[static_cast<size_t>(s)];
        log.push_back(end);
    }

    const std::vector<uint8_t> bytes = EncodeReplay(image);
    if (!WriteSaveFile(GetReplayPath(slot).c_str(), bytes.data(), bytes.size()))
        return kReplayCannotOpen;
    // The logs in memory end as the file's do, so saving the game again writes them as they are.
    for (int s : sections) input.CloseReplayLog(s);
    return kReplayOk;
}

int ReadReplay(int slot, int mode, char* name, DateRecord* date, PlayParams* params,
               StageRecord* records) {
    if (slot < 0 || slot >= kReplaySlotCount) return kReplayCannotOpen;
    if (mode < kReplayReadHeader || mode > kReplayReadAll) return kReplayInvalid;
    std::vector<uint8_t> bytes;
    const size_t needed = mode == kReplayReadAll ? kMaxReplayFileSize : kReplayMaxHeadSize;
    if (!ReadSaveFile(GetReplayPath(slot).c_str(), needed, &bytes)) return kReplayCannotOpen;

    ReplayImage image;
    const ReplayResult result = DecodeReplay(bytes, mode, &image);
    if (mode == kReplayReadAll) {
        // Whole blocks only, also those before a damaged trailer.
        cInputSystem& input = cInputSystem::GetInstance();
        for (size_t s = 0; s < image.logs.size(); ++s)
            input.AppendReplayLog(static_cast<int>(s), image.logs[s]);
    }
    if (result != kReplayOk) return result;

    if (name) std::strncpy(name, image.name.c_str(), kReplayNameSize);
    if (date) *date = image.date;
    if (params) *params = image.params;
    if (records) {
        for (int s : GetReplaySections(image.params))
            records[s] = image.records[static_cast<size_t>(s)];
    }
    return kReplayOk;
}

// The header first: an unplayable game is refused before any log reaches the input system.
int ReadPlayableReplay(int slot, int mode, char* name, DateRecord* date, PlayParams* params,
                       StageRecord* records) {
    PlayParams read;
    const int status = ReadReplay(slot, kReplayReadHeader, nullptr, nullptr, &read, nullptr);
    if (status != kReplayOk) return status;
    if (!IsPlayableReplay(read)) return kReplayInvalid;
    return ReadReplay(slot, mode, name, date, params, records);
}
