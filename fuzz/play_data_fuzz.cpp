// Fuzzes the play-data decoder, in memory. Each input is decoded twice: as the file itself, and
// as the plain image behind a file whose check byte is right (the first 4 bytes stand for the
// seed, then the image, padded with zeros), so the fuzzer also reaches what lies behind the check
// byte. A record that decodes is then used the way the game uses it; one input in sixteen also
// encodes it and decodes it again.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "fuzz_support.h"
#include "game/play_data.h"

namespace {

using fuzzsupport::Require;

std::unique_ptr<cPlayData> g_Data;
// The record every input starts from, so that no input depends on the one before it.
std::unique_ptr<PlayDataImage> g_Start;
std::unique_ptr<PlayDataImage> g_Again;
// The plain reading's image, kept from input to input: a fresh one each time costs more than the
// reading itself.
std::vector<uint8_t> g_Plain(kPlayDataImageSize);

bool SameImage(const PlayDataImage& a, const PlayDataImage& b) {
    return std::memcmp(&a, &b, sizeof(PlayDataImage)) == 0;
}

bool SameImage(const PlayDataImage& a, std::span<const uint8_t> b) {
    return b.size() == sizeof(PlayDataImage) && std::memcmp(&a, b.data(), b.size()) == 0;
}

// Reads values from the input after the part the decoder used, wrapping around.
class cTail {
public:
    cTail(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint8_t Byte() { return m_Size == 0 ? 0 : m_Data[m_At++ % m_Size]; }
    int64_t Int64() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | Byte();
        return static_cast<int64_t>(value);
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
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

    // Scrambling the whole record twice is most of the cost of an input: one in sixteen.
    const uint8_t pick = tail.Byte();
    if (pick % 16 != 0) return;
    const std::vector<uint8_t> file = EncodePlayData(data.Image(), pick * 0x01010101u);
    Require(DecodePlayData(file, g_Again.get()), "what was encoded decodes");
    Require(SameImage(*g_Again, data.Image()), "what was encoded decodes unchanged");
}

void WriteSeeds() {
    cPlayData& data = *g_Data;
    data.Reset();
    fuzzsupport::WriteSeed("fresh.vorn", EncodePlayData(data.Image(), 2024));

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
    const std::vector<uint8_t> played = EncodePlayData(data.Image(), 12345);
    fuzzsupport::WriteSeed("played.vorn", played);

    // The same record as the plain image behind its seed, for the second reading.
    std::vector<uint8_t> plain(played.begin(), played.end() - 1);
    ScramblePlayData(plain.data() + 4, kPlayDataImageSize, 12345);
    fuzzsupport::WriteSeed("played.plain", plain);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("play_data_fuzz");
    g_Data = std::make_unique<cPlayData>();
    g_Data->Reset();
    g_Start = std::make_unique<PlayDataImage>(g_Data->Image());
    g_Again = std::make_unique<PlayDataImage>();
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    cPlayData& record = *g_Data;
    const std::span<const uint8_t> input(data, size);

    // The input as the file.
    static_cast<PlayDataImage&>(record) = *g_Start;
    if (DecodePlayData(input, &record)) {
        Require(record.sentinel == kPlayDataSentinel, "a decoded record is whole");
        cTail tail(data, size);
        UseRecord(record, tail);
    } else {
        Require(SameImage(record.Image(), *g_Start), "a refused file leaves the record as it was");
    }

    // The input as the plain image of a file with a right check byte: the sentinel decides.
    if (size >= 4) {
        std::vector<uint8_t>& plain = g_Plain;
        const size_t stored = std::min(size - 4, kPlayDataImageSize);
        std::copy(data + 4, data + 4 + stored, plain.begin());
        std::fill(plain.begin() + static_cast<ptrdiff_t>(stored), plain.end(), 0);
        const bool whole =
            ReadLe32(plain.data() + offsetof(PlayDataImage, sentinel)) == kPlayDataSentinel;
        Require(DecodePlainPlayData(plain, ComputePlayDataCheckByte(plain), &record) == whole,
                "a plain image with its check byte decodes by its sentinel");
        if (whole) {
            Require(SameImage(record.Image(), plain), "a decoded record is the stored one");
            cTail tail(data + 4, size - 4);
            UseRecord(record, tail);
        }
    }
    return 0;
}
