// Replay files "Replay\ora_Rep%02d.vorn": everything needed to play a game again exactly - its
// play parameters (seed and settings), the records of its sections and their input logs. The
// bytes are replay_format.h's; here a replay moves between the slots and the game's systems.
#pragma once

#include <string>

#include "game/replay_format.h"
#include "platform/kit.h"

constexpr int kReplaySlotCount = 100;

// "Replay\ora_Rep%02d.vorn" for the slot.
std::string GetReplayPath(int slot);

// Stores the game just played in the slot (0..99): the game system's parameters, the score
// system's records and the input system's logs, each written section's log closed by its end
// entry. The file is written beside the old one and renamed over it, so a failed write leaves
// the old replay whole; kReplayCannotOpen then, and the in-memory logs are left as they were.
// A name longer than 19 bytes is cut there.
int WriteReplay(int slot, const char* name);

// Reads the slot in the given depth. Every output may be null; name needs kReplayNameSize bytes;
// records are the caller's 11, of which only the replay's sections are written. Outputs are
// written only when the result is kReplayOk. In kReplayReadAll the logs are appended to the
// input system's (empty them first with cInputSystem::ClearReplayLog); a block is appended only
// when it is whole and names the section it belongs to, and a damaged trailer still leaves the
// blocks before it appended. A damaged file (wrong tag, version or trailer, a name above 19
// bytes, a mode, level, section, speed, shot, spell or life cap out of range, a short file) is
// kReplayInvalid; a missing one kReplayCannotOpen.
int ReadReplay(int slot, int mode, char* name, DateRecord* date, PlayParams* params,
               StageRecord* records);

// ReadReplay for a game to be played back: a file that reads but names a game this program
// cannot play back (IsPlayableReplay) is kReplayInvalid, and its outputs are left as they were.
// The replay screens and the replay checker read through it, so both refuse the same files.
int ReadPlayableReplay(int slot, int mode, char* name, DateRecord* date, PlayParams* params,
                       StageRecord* records);
