// The bytes of a replay file, and nothing else: encoding and decoding touch neither files nor the
// game's systems (replay_file.h moves a replay between those and the slots).
//
// Layout, little-endian, packed: u32 tag 193, u32 version 100, u32 name length n, n name bytes,
// DateRecord (24), PlayParams (508), the StageRecords (56 each: sections 1..7 for a full game,
// else the one section played), the section logs (u32 section, u32 count, count x (u32 frame,
// u32 mask); the same sections in the same order), u32 trailer 193.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/input_system.h"
#include "game/play_params.h"
#include "game/score_system.h"
#include "platform/kit.h"

constexpr uint32_t kReplayTag = 193;
constexpr uint32_t kReplayVersion = 100;
// Replay names hold at most 19 bytes; readers give them a 20-byte buffer.
constexpr size_t kReplayNameSize = 20;
// The most a replay can hold before its logs: modes 0 and 1 need no more of the file.
constexpr size_t kReplayMaxHeadSize = 3 * 4 + (kReplayNameSize - 1) + sizeof(DateRecord) +
                                      sizeof(PlayParams) + 7 * sizeof(StageRecord);

// What a replay is read for: the header for the slot list, then the stage records for the
// detail screen, then the input logs to start the playback.
enum ReplayReadMode : int {
    kReplayReadHeader = 0,
    kReplayReadRecords = 1,
    kReplayReadAll = 2,
};

enum ReplayResult : int {
    kReplayOk = 0,
    kReplayInvalid = 1,     // not a valid replay
    kReplayCannotOpen = 2,  // no such file, or (writing) it could not be written
};

// Everything a replay holds. Records and logs are kept by section id; only the sections the
// parameters name are stored (GetReplaySections), the others are not looked at.
struct ReplayImage {
    std::string name;  // at most 19 bytes are stored
    DateRecord date{};
    PlayParams params;
    std::array<StageRecord, cScoreSystem::kSectionCount> records{};
    // As the file holds them: each stored log ends with its end entry.
    std::array<std::vector<InputLogEntry>, kInputLogCount> logs;
};

// One section's log as the file holds it: u32 section, u32 count, then the entries.
struct ReplaySectionLog {
    uint32_t section = 0;
    std::vector<InputLogEntry> entries;
};

// The fields that pick a table entry somewhere in the game or its screens: a replay whose values
// are out of range is neither written nor read.
bool ParamsInRange(const PlayParams& params);

// A replay's parameters describe a game this program can play back from its own logs: in range,
// and a full game from Session1 on Easy..Lunatic, a practice of one of Session1..Final, or the
// Extra. Anything else is taken for a damaged file and never started; it is also what no start
// screen starts.
bool IsPlayableReplay(const PlayParams& params);

// The sections a replay stores, in file order: 1..7 for a full game, else the one played. The
// parameters must be in range.
std::vector<int> GetReplaySections(const PlayParams& params);

// The file for the image. Names longer than 19 bytes are cut there, never inside a two-byte
// Shift-JIS character. Empty when the parameters are out of range: no reader would take it.
std::vector<uint8_t> EncodeReplay(const ReplayImage& image);

// Decodes a replay in the given depth (a ReplayReadMode) into image, which is cleared first:
// kReplayOk, or kReplayInvalid for a wrong tag, version or trailer, a name above 19 bytes,
// parameters out of range, bytes that end early, or a log block that is damaged or names another
// section. Bytes after the trailer are not read. When it fails, image still holds the log blocks
// that were whole before the damage (the game keeps those); its other fields are not to be used.
ReplayResult DecodeReplay(std::span<const uint8_t> bytes, int depth, ReplayImage* image);

// Appends one section's log block to out.
void EncodeReplaySectionLog(const ReplaySectionLog& log, std::vector<uint8_t>* out);
// Decodes the block at the front of bytes and moves bytes past what it read. false when the
// section is outside 0..10 or the bytes end inside the block; the entries decoded until then are
// left in log.
bool DecodeReplaySectionLog(std::span<const uint8_t>* bytes, ReplaySectionLog* log);
