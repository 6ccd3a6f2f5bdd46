// Fuzzes the play-data loader. Each input is loaded twice: as the file itself, and as the plain
// record behind a well-formed file (first 4 bytes the seed, the rest the image, padded with
// zeros), so the fuzzer also reaches what lies behind the check byte. A record that loads is
// then used the way the game uses it, saved and loaded again.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "fuzz_support.h"
#include "game/play_data.h"

namespace {

using fuzzsupport::Require;

std::unique_ptr<cPlayData> g_Data;
std::unique_ptr<cPlayData> g_Again;

std::vector<uint8_t> ImageOf(const cPlayData& data) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&data.Image());
    return std::vector<uint8_t>(bytes, bytes + kPlayDataImageSize);
}

std::vector<uint8_t> EncodeFile(const std::vector<uint8_t>& plain, uint32_t seed) {
    std::vector<uint8_t> file(kPlayDataFileSize);
    WriteLe32(file.data(), static_cast<int32_t>(seed));
    std::copy(plain.begin(), plain.end(), file.begin() + 4);
    uint8_t check = 0xFF;
    for (uint8_t b : plain) check ^= b;
    file.back() = check;
    ScramblePlayData(file.data() + 4, kPlayDataImageSize, seed);
    return file;
}

// Reads values from the input after the part the loader used, wrapping around.
class cTail {
public:
    cTail(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return size_ == 0 ? 0 : data_[at_++ % size_]; }
    int64_t Int64() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | Byte();
        return static_cast<int64_t>(value);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// What the game does with a loaded record: the menus' reads, a cleared section, a ranking entry,
// the save at exit.
void UseRecord(cPlayData& data, cTail& tail) {
    for (int level = -1; level <= 3; ++level) {
        g_PracticeLevel = level;
        const int count = data.GetPracticeStageCount();
        Require(count >= 1 && count <= 7, "practice offers 1..7 sections");
    }
    g_PracticeLevel = 0;
    data.IsExtraUnlocked();
    data.UpdateBestStage(tail.Byte() % 12, tail.Byte() % 6 - 1);

    PlayParams params;
    params.level = tail.Byte() % 12 - 1;
    StageRecord records[11];
    for (StageRecord& r : records) r.score = tail.Int64();
    std::string name;
    for (int i = tail.Byte() % 80; i > 0; --i) name.push_back(static_cast<char>(tail.Byte() | 1));
    const bool levelHasTable = params.level >= 0 && params.level < cPlayData::kLevelCount;
    const bool wasSorted =
        levelHasTable && std::is_sorted(data.rankings[params.level].begin(),
                                        data.rankings[params.level].end(), RankingScoreGreater);
    data.InsertRanking(tail.Int64(), name.c_str(), &params, records);
    if (wasSorted) {
        const auto& table = data.rankings[params.level];
        Require(std::is_sorted(table.begin(), table.end(), RankingScoreGreater),
                "a sorted ranking stays sorted");
    }

    // Saving scrambles the whole record twice more: one input in eight.
    if (tail.Byte() % 8 != 0) return;
    Require(data.Save("Save\\Again.vorn"), "a whole record saves");
    Require(g_Again->Load("Save\\Again.vorn"), "what was saved loads");
    Require(ImageOf(*g_Again) == ImageOf(data), "what was saved loads unchanged");
}

void WriteSeeds() {
    cPlayData& data = *g_Data;
    data.Reset();
    data.Save("Save\\Seed.vorn");
    const std::vector<uint8_t> fresh = fuzzsupport::ReadBytes("Save/Seed.vorn");
    fuzzsupport::WriteSeed("fresh.vorn", fresh);

    data.playTime = 7200;
    data.progress[10] = 7;
    data.progress[2] = 3;
    data.achievements[27] = 2;
    data.stats[1] = {5, 3, 2, 1, 4, 1};
    data.spellHistory[1][2][0] = {4, 1, 12345};
    PlayParams params;
    params.level = 1;
    StageRecord records[11];
    records[1].score = 123456789;
    data.InsertRanking(200000000000000LL, "PLAYER", &params, records);
    data.Save("Save\\Seed.vorn");
    fuzzsupport::WriteSeed("played.vorn", fuzzsupport::ReadBytes("Save/Seed.vorn"));

    // The same records as plain images behind a seed, for the second reading.
    std::vector<uint8_t> plain(4, 0);
    WriteLe32(plain.data(), 12345);
    const std::vector<uint8_t> image = ImageOf(data);
    plain.insert(plain.end(), image.begin(), image.end());
    fuzzsupport::WriteSeed("played.plain", plain);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("play_data_fuzz");
    g_Data = std::make_unique<cPlayData>();
    g_Again = std::make_unique<cPlayData>();
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    cPlayData& record = *g_Data;

    // The input as the file.
    fuzzsupport::WriteBytes("Save/PlayData.vorn", data, size);
    record.Reset();
    const std::vector<uint8_t> before = ImageOf(record);
    if (record.Load(kPlayDataPath)) {
        cTail tail(data, size);
        UseRecord(record, tail);
    } else {
        Require(ImageOf(record) == before, "a refused file leaves the record as it was");
    }

    // The input as the plain record of a well-formed file.
    if (size >= 4) {
        std::vector<uint8_t> plain(kPlayDataImageSize, 0);
        std::copy(data + 4, data + std::min(size, kPlayDataImageSize + 4), plain.begin());
        const uint32_t seed = static_cast<uint32_t>(ReadLe32(data));
        const std::vector<uint8_t> file = EncodeFile(plain, seed);
        fuzzsupport::WriteBytes("Save/PlayData.vorn", file.data(), file.size());
        const bool whole =
            ReadLe32(plain.data() + offsetof(PlayDataImage, sentinel)) == kPlayDataSentinel;
        Require(record.Load(kPlayDataPath) == whole, "a well-formed file loads by its sentinel");
        if (whole) {
            Require(ImageOf(record) == plain, "a loaded record is the stored one");
            cTail tail(data + 4, size - 4);
            UseRecord(record, tail);
        }
    }
    return 0;
}
