/*
 * Loads the player's record once, through a singleton: the main file first, the backup if that is
 * damaged, and factory defaults if both are, with a message box for each failure. The backup is
 * then rewritten, and the destructor saves the main file. Save refuses an image whose sentinel is
 * wrong and otherwise encodes it under a random seed. The other methods keep the best-section
 * progress and the per-level ranking tables in place.
 */
#include "game/play_data.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/save_file.h"
#include "game/score_system.h"
#include "game/stage_work.h"

int g_PracticeLevel = 0;

namespace {

constexpr const char* kErrorCaption = "error";
constexpr const char* kMainDamagedText =
    "セーブデータが破損しています。\n正常だった時のデータを復元します。";
constexpr const char* kBackupDamagedText = "復元に失敗。\nデータを初期化します。";
constexpr const char* kCannotSaveText = "データが破損しているためセーブ出来ませんでした。";
constexpr const char* kDefaultRankingName = "TOVRAK";

constexpr int kBestStageIndex = 10;  // progress[10 + level]
constexpr int kMaxPracticeStages = 7;

}  // namespace

bool RankingScoreGreater(const RankingEntry& a, const RankingEntry& b) {
    return a.score > b.score;
}

cPlayData& cPlayData::GetInstance() {
    static cPlayData instance;
    return instance;
}

// A missing main file is not reported: Load resets and returns true, so the messages appear only
// for damaged files.
cPlayData::cPlayData() {
    Clear();
    if (!Load(kPlayDataPath)) {
        MessageBoxA(nullptr, kMainDamagedText, kErrorCaption, MB_ICONERROR);
        if (!Load(kPlayDataBackupPath)) {
            MessageBoxA(nullptr, kBackupDamagedText, kErrorCaption, MB_ICONERROR);
            Reset();
        }
    }
    // Runs whatever the outcome, so with both files damaged the backup receives the defaults.
    Save(kPlayDataBackupPath);
}

cPlayData::~cPlayData() {
    Save(kPlayDataPath);
}

void cPlayData::Clear() {
    playTime = 0;
    stats = {};
    for (auto& table : rankings) table.fill(RankingEntry{});
    spellHistory = {};
    // Restoring the sentinel is what lets Save accept the image again.
    sentinel = kPlayDataSentinel;
}

void cPlayData::Reset() {
    // A cleared image: every field below is set, the reserved words too.
    Clear();
    achievements.fill(0);
    reserved0 = 0;
    reserved1 = 0;

    DateRecord now{};
    GetLocalDateTime(&now);
    for (int table = 0; table < kLevelCount; ++table) {
        // Place p scores (10 - p) units: table 0 runs from 10,000,000,000,000 down to
        // 1,000,000,000,000, and tables 2 and up all use 100,000,000,000,000.
        const int64_t unit = table == 0   ? 1000000000000LL
                             : table == 1 ? 10000000000000LL
                                          : 100000000000000LL;
        for (int place = 0; place < kRankingPlaces; ++place) {
            RankingEntry& entry = rankings[table][place];
            entry = RankingEntry{};
            entry.score = (10 - place) * unit;
            std::strcpy(entry.name, kDefaultRankingName);
            entry.date = now;
        }
    }

    // All progress is -1 except the counters [0..4] and the best sections [10..13], which start at
    // 0.
    progress.fill(-1);
    for (int i = 0; i <= 4; ++i) progress[i] = 0;
    for (int level = 0; level <= 3; ++level) progress[kBestStageIndex + level] = 0;
}

bool cPlayData::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadSaveFile(path, kPlayDataFileSize, &bytes)) {
        // A first start: nothing to load and nothing to report.
        Reset();
        return true;
    }
    // A damaged file leaves the record as it was.
    return DecodePlayData(bytes, this);
}

bool cPlayData::Save(const char* path) const {
    if (sentinel != kPlayDataSentinel) {
        MessageBoxA(nullptr, kCannotSaveText, kErrorCaption, MB_ICONERROR);
        return false;
    }
    // A fresh seed each save scrambles the same image differently; encoding then reseeds the kit
    // generator.
    const auto seed = static_cast<uint32_t>(GetRandomInt(INT_MAX));
    const std::vector<uint8_t> bytes = EncodePlayData(Image(), seed);
    return WriteSaveFile(path, bytes.data(), bytes.size());
}

uint8_t cPlayData::ComputeCheckByte() const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&Image());
    return ComputePlayDataCheckByte({bytes, kPlayDataImageSize});
}

void cPlayData::UpdateBestStage(int section, int level) {
    // The best only rises: with 3 stored, section 2 leaves it at 3.
    if (level < 0 || level > 3) return;
    int32_t& best = progress[kBestStageIndex + level];
    best = std::max(best, static_cast<int32_t>(section));
}

int cPlayData::GetPracticeStageCount() const {
    if (g_PracticeLevel < 0 || g_PracticeLevel > 2) return 1;
    // For example, a best of -1 or 0 offers 1 section, a best of 6 offers 7, and a best of 9 is
    // capped at 7.
    const int best = progress[kBestStageIndex + g_PracticeLevel];
    // Session1 can always be practised, also when a damaged record holds a negative best.
    return std::clamp(best + 1, 1, kMaxPracticeStages);
}

bool cPlayData::IsExtraUnlocked() const {
    for (int level = 0; level <= 2; ++level)
        if (progress[kBestStageIndex + level] >= SectionFinal) return true;
    return false;
}

void cPlayData::InsertRanking(int64_t total, const char* name, const PlayParams* params,
                              const StageRecord* records) {
    if (params == nullptr || params->level < 0 || params->level >= kLevelCount) return;
    auto& table = rankings[params->level];
    RankingEntry& last = table[kRankingPlaces - 1];
    // A total equal to the tenth still enters. With scores of 10..1 units and a total of 5, the
    // entry replaces the 1, and the stable sort leaves it at index 6, under the old 5.
    if (total < last.score) return;

    RankingEntry entry;
    entry.score = total;
    if (name != nullptr) {
        // Names are cut to 63 characters; a null name stays empty.
        std::strncpy(entry.name, name, sizeof(entry.name) - 1);
        entry.name[sizeof(entry.name) - 1] = '\0';
    }
    GetLocalDateTime(&entry.date);
    entry.params = *params;
    // records must hold 11 entries.
    if (records != nullptr)
        std::copy(records, records + entry.records.size(), entry.records.begin());
    entry.feverTime = cScoreSystem::GetInstance().feverTime;
    last = entry;
    std::stable_sort(table.begin(), table.end(), RankingScoreGreater);
}
