/*
 * Turns a ReplayImage into the replay file's bytes and back. Encoding appends fixed-width
 * little-endian fields and raw record images to a growing vector in the layout's order. Decoding
 * walks a span that each Take call shortens from the front, so every step starts where the last
 * one stopped and any shortfall fails at once. GetReplaySections, fed the parameters, fixes how
 * many stage records and log blocks follow the header, so the parameters must be read and
 * range-checked before either. DecodeReplay stops after the header, the records or the logs
 * according to its depth.
 */
#include "game/replay_format.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/save_file.h"
#include "game/stage_work.h"

namespace {

constexpr int kFirstFullGameSection = 1;
constexpr int kLastFullGameSection = 7;
constexpr int kLevelExtra = 3;
// Leaves room for the terminating zero in the kReplayNameSize buffers that readers and
// DecodeHeader use.
constexpr size_t kMaxStoredName = kReplayNameSize - 1;

bool InRange(int32_t value, int32_t min, int32_t max) {
    return value >= min && value <= max;
}

bool IsKnownMode(PlayMode mode) {
    return mode == PlayMode::FullGame || mode == PlayMode::Practice || mode == PlayMode::Extra;
}

// The name as stored: at most 19 bytes, not ending inside a two-byte Shift-JIS character.
std::string StoredName(const std::string& text) {
    if (text.size() <= kMaxStoredName) return text;
    size_t kept = 0;
    // Walks whole characters: a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC) takes its trail byte
    // with it. Example: 18 single-byte characters and then a lead byte at index 18 give width 2,
    // and 18 + 2 > 19, so the loop breaks and 18 bytes are kept.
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

// Date, parameters and stage records are stored as their plain little-endian images.
template <typename T>
void AppendRecord(std::vector<uint8_t>* out, const T& record) {
    // The object's bytes are copied as they lie in memory, so the file layout is the type's layout
    // on this little-endian build; play_params.h's static_asserts pin PlayParams at 508 bytes.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    out->insert(out->end(), bytes, bytes + sizeof(T));
}

void AppendSectionLog(std::vector<uint8_t>* out, uint32_t section,
                      std::span<const InputLogEntry> entries) {
    AppendU32(out, section);
    AppendU32(out, static_cast<uint32_t>(entries.size()));
    for (const InputLogEntry& entry : entries) {
        AppendU32(out, entry.frame);
        AppendU32(out, entry.mask);
    }
}

// Takes size bytes from the front of bytes; false, taking nothing, when fewer are left.
bool Take(std::span<const uint8_t>* bytes, void* out, size_t size) {
    if (bytes->size() < size) return false;
    // A zero-size take, as for an empty name, skips memcpy, whose pointers must be valid even for
    // zero bytes; narrowing the span by 0 changes nothing.
    if (size > 0) std::memcpy(out, bytes->data(), size);
    *bytes = bytes->subspan(size);
    return true;
}

bool TakeU32(std::span<const uint8_t>* bytes, uint32_t* value) {
    uint8_t le[4];
    if (!Take(bytes, le, sizeof(le))) return false;
    *value = static_cast<uint32_t>(ReadLe32(le));
    return true;
}

template <typename T>
bool TakeRecord(std::span<const uint8_t>* bytes, T* record) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Take(bytes, record, sizeof(T));
}

// Tag, version, name, date and parameters.
bool DecodeHeader(std::span<const uint8_t>* bytes, ReplayImage* image) {
    uint32_t tag = 0, version = 0, nameLength = 0;
    // Each check fails on either a short input or a wrong value, so a truncated file and a foreign
    // one both come out as false.
    if (!TakeU32(bytes, &tag) || tag != kReplayTag) return false;
    if (!TakeU32(bytes, &version) || version != kReplayVersion) return false;
    if (!TakeU32(bytes, &nameLength) || nameLength > kMaxStoredName) return false;
    // Zero-filled and one byte longer than the largest accepted length, so the copied name is
    // always terminated; a name holding a zero byte is cut there.
    char name[kReplayNameSize] = {};
    if (!Take(bytes, name, nameLength)) return false;
    image->name = name;  // up to its first zero byte
    // The range check runs before the caller derives sections from the parameters; without it a
    // damaged mode or section would index the records array out of bounds.
    return TakeRecord(bytes, &image->date) && TakeRecord(bytes, &image->params) &&
           ParamsInRange(image->params);
}

bool DecodeRecords(std::span<const uint8_t>* bytes, const std::vector<int>& sections,
                   ReplayImage* image) {
    // Records come in GetReplaySections order, one fixed-size StageRecord each, straight into
    // their section's slot.
    for (int s : sections)
        if (!TakeRecord(bytes, &image->records[static_cast<size_t>(s)])) return false;
    return true;
}

bool DecodeLogs(std::span<const uint8_t>* bytes, const std::vector<int>& sections,
                ReplayImage* image) {
    for (int s : sections) {
        // A block that ends early or names another section is not kept: a log in the wrong
        // place would play another game.
        ReplaySectionLog block;
        if (!DecodeReplaySectionLog(bytes, &block)) return false;
        if (block.section != static_cast<uint32_t>(s)) return false;
        // Each block is stored as soon as it checks out, so a later failure, a bad trailer
        // included, still leaves the earlier logs in image for the caller.
        image->logs[static_cast<size_t>(s)] = std::move(block.entries);
    }
    uint32_t trailer = 0;
    return TakeU32(bytes, &trailer) && trailer == kReplayTag;
}

}  // namespace

bool ParamsInRange(const PlayParams& p) {
    constexpr int32_t kLastSection = cScoreSystem::kSectionCount - 1;
    return IsKnownMode(p.mode) && InRange(p.level, 0, 4) && InRange(p.section, 0, kLastSection) &&
           InRange(p.firstSection, 0, kLastSection) && InRange(p.speedCode, 0, 4) &&
           InRange(p.shotType, 0, 2) && InRange(p.spellType, 0, 2) &&
           InRange(p.lifeCapCode, 0, kExtraLifeCap);
}

bool IsPlayableReplay(const PlayParams& p) {
    if (!ParamsInRange(p)) return false;
    // Levels 0 to 2 only; level 3 belongs to the Extra, so level 4, though in range, is refused in
    // every mode.
    const bool playedLevel = p.level >= 0 && p.level < kLevelExtra;
    switch (p.mode) {
        case PlayMode::FullGame:
            return playedLevel && p.firstSection == SectionSession1 &&
                   p.section >= SectionSession1 && p.section <= SectionFinal;
        case PlayMode::Practice:
            // Only the practised section's log is stored.
            return playedLevel && p.firstSection == p.section && p.section >= SectionSession1 &&
                   p.section <= SectionFinal;
        case PlayMode::Extra:
            return p.level == kLevelExtra && p.section == SectionExtra &&
                   p.firstSection == SectionExtra;
        default:
            return false;
    }
}

// A full game lists sections 1 to 7 whatever its section field holds, so a full game whose section
// is 3 still stores seven records and seven logs.
std::vector<int> GetReplaySections(const PlayParams& params) {
    std::vector<int> sections;
    if (params.mode == PlayMode::FullGame) {
        for (int s = kFirstFullGameSection; s <= kLastFullGameSection; ++s) sections.push_back(s);
    } else {
        sections.push_back(params.section);
    }
    return sections;
}

std::vector<uint8_t> EncodeReplay(const ReplayImage& image) {
    // Returns no bytes at all rather than a partial file.
    if (!ParamsInRange(image.params)) return {};
    const std::vector<int> sections = GetReplaySections(image.params);
    std::vector<uint8_t> bytes;
    AppendU32(&bytes, kReplayTag);
    AppendU32(&bytes, kReplayVersion);
    const std::string name = StoredName(image.name);
    // The length of the stored, possibly cut name is written, so the count matches the bytes that
    // follow.
    AppendU32(&bytes, static_cast<uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    AppendRecord(&bytes, image.date);
    AppendRecord(&bytes, image.params);
    for (int s : sections) AppendRecord(&bytes, image.records[static_cast<size_t>(s)]);
    for (int s : sections)
        AppendSectionLog(&bytes, static_cast<uint32_t>(s), image.logs[static_cast<size_t>(s)]);
    AppendU32(&bytes, kReplayTag);
    return bytes;
}

ReplayResult DecodeReplay(std::span<const uint8_t> bytes, int depth, ReplayImage* image) {
    *image = ReplayImage{};
    if (depth < kReplayReadHeader || depth > kReplayReadAll) return kReplayInvalid;
    if (!DecodeHeader(&bytes, image)) return kReplayInvalid;
    const std::vector<int> sections = GetReplaySections(image->params);
    // Depth 1 also reads the records and depth 2 the logs and trailer as well; at depth 0 or 1 the
    // trailer is never checked.
    if (depth >= kReplayReadRecords && !DecodeRecords(&bytes, sections, image))
        return kReplayInvalid;
    if (depth == kReplayReadAll && !DecodeLogs(&bytes, sections, image)) return kReplayInvalid;
    return kReplayOk;
}

void EncodeReplaySectionLog(const ReplaySectionLog& log, std::vector<uint8_t>* out) {
    AppendSectionLog(out, log.section, log.entries);
}

bool DecodeReplaySectionLog(std::span<const uint8_t>* bytes, ReplaySectionLog* log) {
    log->entries.clear();
    uint32_t count = 0;
    if (!TakeU32(bytes, &log->section) || !TakeU32(bytes, &count)) return false;
    // Checked before any entry is read, so a block naming a section outside the input system's
    // logs is refused whole.
    if (log->section >= static_cast<uint32_t>(kInputLogCount)) return false;
    // The count is not trusted for the allocation: a damaged one runs into the end of the bytes.
    log->entries.reserve(std::min<size_t>(count, bytes->size() / 8));
    // Entries are pushed as they are read, so a block cut short leaves its decoded entries in log
    // before false is returned. Each entry is 8 bytes, which is why the reservation above is
    // capped at bytes/8: a count of 4 billion over 1024 remaining bytes reserves 128 entries.
    for (uint32_t i = 0; i < count; ++i) {
        InputLogEntry entry;
        if (!TakeU32(bytes, &entry.frame) || !TakeU32(bytes, &entry.mask)) return false;
        log->entries.push_back(entry);
    }
    return true;
}
