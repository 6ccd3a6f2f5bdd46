#include "game/replay_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/input_system.h"
#include "core/save_file.h"
#include "game/game_control.h"
#include "game/play_params.h"
#include "game/score_system.h"

namespace {

constexpr int kFirstFullGameSection = 1;
constexpr int kLastFullGameSection = 7;
constexpr size_t kMaxStoredName = kReplayNameSize - 1;

// The sections a replay stores, in file order: 1..7 for a full game, else the one played.
std::vector<int> StoredSections(const PlayParams& params) {
    std::vector<int> sections;
    if (params.mode == 0) {
        for (int s = kFirstFullGameSection; s <= kLastFullGameSection; ++s) sections.push_back(s);
    } else {
        sections.push_back(params.section);
    }
    return sections;
}

bool InRange(int32_t value, int32_t min, int32_t max) {
    return value >= min && value <= max;
}

// The fields that pick a table entry somewhere in the game or its screens: a damaged value must
// not get that far.
bool ParamsInRange(const PlayParams& p) {
    return InRange(p.mode, 0, 2) && InRange(p.level, 0, 4) &&
           InRange(p.section, 0, cScoreSystem::kSectionCount - 1) &&
           InRange(p.firstSection, 0, cScoreSystem::kSectionCount - 1) &&
           InRange(p.speedCode, 0, 4) && InRange(p.shotType, 0, 2) && InRange(p.spellType, 0, 2) &&
           InRange(p.lifeCapCode, 0, 5);
}

// The name as stored: at most 19 bytes, not ending inside a two-byte Shift-JIS character.
std::string StoredName(const char* name) {
    std::string text = name ? name : "";
    if (text.size() <= kMaxStoredName) return text;
    size_t kept = 0;
    for (size_t i = 0; i < kMaxStoredName;) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const size_t width =
            (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        if (i + width > kMaxStoredName) break;
        i += width;
        kept = i;
    }
    return text.substr(0, kept);
}

void AppendU32(std::vector<uint8_t>* out, uint32_t value) {
    uint8_t bytes[4];
    WriteLe32(bytes, static_cast<int32_t>(value));
    out->insert(out->end(), bytes, bytes + 4);
}

template <typename T>
void AppendRecord(std::vector<uint8_t>* out, const T& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    out->insert(out->end(), bytes, bytes + sizeof(T));
}

// Reads with the file closed on every way out.
class cReplayReader {
public:
    explicit cReplayReader(const std::string& path)
        : file(std::fopen(ResolveSaveFilePath(path.c_str()).c_str(), "rb")) {}
    ~cReplayReader() {
        if (file) std::fclose(file);
    }
    cReplayReader(const cReplayReader&) = delete;
    cReplayReader& operator=(const cReplayReader&) = delete;

    bool IsOpen() const { return file != nullptr; }
    FILE* File() const { return file; }

    bool Read(void* out, size_t size) { return std::fread(out, 1, size, file) == size; }
    bool ReadU32(uint32_t* value) {
        uint8_t bytes[4];
        if (!Read(bytes, 4)) return false;
        *value = static_cast<uint32_t>(ReadLe32(bytes));
        return true;
    }
    template <typename T>
    bool ReadRecord(T* record) {
        return Read(reinterpret_cast<uint8_t*>(record), sizeof(T));
    }

private:
    FILE* file;
};

}  // namespace

std::string GetReplayPath(int slot) {
    char path[64];
    std::snprintf(path, sizeof(path), "Replay\\ora_Rep%02d.vorn", slot);
    return path;
}

int WriteReplay(int slot, const char* name) {
    if (slot < 0 || slot >= kReplaySlotCount) return kReplayCannotOpen;
    const PlayParams& params = GetGameControl().GetPlayParams();
    if (!ParamsInRange(params)) return kReplayCannotOpen;
    const cScoreSystem& score = cScoreSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    const std::vector<int> sections = StoredSections(params);

    std::vector<uint8_t> bytes;
    AppendU32(&bytes, kReplayTag);
    AppendU32(&bytes, kReplayVersion);
    const std::string storedName = StoredName(name);
    AppendU32(&bytes, static_cast<uint32_t>(storedName.size()));
    bytes.insert(bytes.end(), storedName.begin(), storedName.end());
    DateRecord now{};
    GetLocalDateTime(&now);
    AppendRecord(&bytes, now);
    AppendRecord(&bytes, params);
    for (int s : sections) AppendRecord(&bytes, score.records[static_cast<size_t>(s)]);
    const InputLogEntry end{kInputLogEndFrame, 0};
    for (int s : sections) {
        const std::vector<InputLogEntry>& log = input.logs[static_cast<size_t>(s)];
        AppendU32(&bytes, static_cast<uint32_t>(s));
        AppendU32(&bytes, static_cast<uint32_t>(log.size() + 1));
        for (const InputLogEntry& entry : log) {
            AppendU32(&bytes, entry.frame);
            AppendU32(&bytes, entry.mask);
        }
        AppendU32(&bytes, end.frame);
        AppendU32(&bytes, end.mask);
    }
    AppendU32(&bytes, kReplayTag);

    if (!WriteSaveFile(GetReplayPath(slot).c_str(), bytes.data(), bytes.size()))
        return kReplayCannotOpen;
    // The logs in memory end as the file's do, so saving the game again writes them as they are.
    for (int s : sections) input.logs[static_cast<size_t>(s)].push_back(end);
    return kReplayOk;
}

int ReadReplay(int slot, int mode, char* name, DateRecord* date, PlayParams* params,
               StageRecord* records) {
    if (slot < 0 || slot >= kReplaySlotCount) return kReplayCannotOpen;
    if (mode < kReplayReadHeader || mode > kReplayReadAll) return kReplayInvalid;
    cReplayReader reader(GetReplayPath(slot));
    if (!reader.IsOpen()) return kReplayCannotOpen;

    uint32_t tag = 0, version = 0, nameLength = 0;
    if (!reader.ReadU32(&tag) || tag != kReplayTag) return kReplayInvalid;
    if (!reader.ReadU32(&version) || version != kReplayVersion) return kReplayInvalid;
    if (!reader.ReadU32(&nameLength) || nameLength > kMaxStoredName) return kReplayInvalid;
    char storedName[kReplayNameSize] = {};
    DateRecord storedDate{};
    PlayParams storedParams;
    if (!reader.Read(storedName, nameLength) || !reader.ReadRecord(&storedDate) ||
        !reader.ReadRecord(&storedParams) || !ParamsInRange(storedParams)) {
        return kReplayInvalid;
    }

    const std::vector<int> sections = StoredSections(storedParams);
    std::array<StageRecord, cScoreSystem::kSectionCount> storedRecords{};
    if (mode >= kReplayReadRecords) {
        for (int s : sections)
            if (!reader.ReadRecord(&storedRecords[static_cast<size_t>(s)])) return kReplayInvalid;
    }

    if (mode == kReplayReadAll) {
        cInputSystem& input = cInputSystem::GetInstance();
        for (int s : sections) {
            // A block that ends early or names another section is not appended: a log in the
            // wrong place would play another game.
            ReplaySectionLog block;
            if (!ReadReplaySectionLog(reader.File(), &block)) return kReplayInvalid;
            if (block.section != static_cast<uint32_t>(s)) return kReplayInvalid;
            std::vector<InputLogEntry>& log = input.logs[static_cast<size_t>(s)];
            log.insert(log.end(), block.entries.begin(), block.entries.end());
        }
        uint32_t trailer = 0;
        if (!reader.ReadU32(&trailer) || trailer != kReplayTag) return kReplayInvalid;
    }

    if (name) std::strncpy(name, storedName, kReplayNameSize);
    if (date) *date = storedDate;
    if (params) *params = storedParams;
    if (records) {
        for (int s : sections) records[s] = storedRecords[static_cast<size_t>(s)];
    }
    return kReplayOk;
}
