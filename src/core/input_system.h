// Keyboard and joypad turned into the game's eleven actions, with hold counters, the key
// assignment and the per-section input logs that make a replay.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/key_conf.h"

// Hold counters stop here.
constexpr int kHoldLimit = 999;
// One input log per section id 0..10.
constexpr int kInputLogCount = 11;
// Every log a replay stores ends with an entry at this frame, which no stage frame reaches.
constexpr uint32_t kInputLogEndFrame = 99999999;

// The effective action mask from a stage frame on.
struct InputLogEntry {
    uint32_t frame = 0;
    uint32_t mask = 0;
};

class cInputSystem {
public:
    static cInputSystem& GetInstance();

    // Defaults, empty logs, then "Save/Key.vorn" and the pad check.
    cInputSystem();
    // Writes "Save/Key.vorn" (nothing happens when it cannot be written).
    ~cInputSystem();
    cInputSystem(const cInputSystem&) = delete;
    cInputSystem& operator=(const cInputSystem&) = delete;

    // Once per displayed frame: the devices into deviceMask, deviceHold and hatDirection.
    void Poll();
    // Once per game update: records the device mask into the section's log, or plays the log
    // back, into mask; hold counts the updates each action's bit has been set in a row.
    void StepReplay(bool playback, int frame, int section);
    // Empties the eleven logs and rewinds the recording; a game starts from nothing held.
    void ClearReplayLog();
    // Back to the start of the logs, which are kept: at every section and replay retry. The
    // game's mask and counts are left as they are, so that a key held from one section into the
    // next goes on counting there, as the game played it.
    void RewindReplayLog();
    // The game's mask and counts back to nothing held: where a game, a practice, a retry, the
    // tutorial or a playback starts.
    void ReleaseGameKeys();
    // The section's result is over: the counts as they stand go on into the next section, also
    // when the section runs on under its advice first, which a playback goes straight past.
    void KeepCountsForNextSection();
    // The next section's log starts (RewindReplayLog), with the counts kept at the section's end
    // when there are some, else with the counts as they stand.
    void StartNextSection();
    // The counts KeepCountsForNextSection kept for the next section; null while none are kept.
    const int* GetKeptCounts() const { return m_CountsKept ? m_KeptHold : nullptr; }
    // Every device released and the logs emptied, as before the first poll.
    void ReleaseAll();
    // Ends the section's log with the end entry, as a saved replay's log ends.
    void CloseReplayLog(int section);
    // Appends entries read from a replay to the section's log.
    void AppendReplayLog(int section, std::span<const InputLogEntry> entries);
    // The key menu: the first pad button or key held now goes to the action (the arrow keys are
    // never taken); nothing when none is held.
    void AssignPadButton(int action);
    void AssignKey(int action);

    // The devices as last polled; counts are consecutive polls held, at most 999.
    uint32_t deviceMask = 0;
    int deviceHold[kActionCount] = {};
    // What the game reads: the devices' mask while recording, the log's during playback; each
    // count is the game updates in a row its action has been held, at most 999, the same in both.
    uint32_t mask = 0;
    int hold[kActionCount] = {};
    // The last entry recorded; RewindReplayLog sets these and logPosition to 0.
    uint32_t lastLoggedMask = 0;
    int lastLoggedFrame = 0;
    cKeyConf keyConf;
    int hatDirection = -1;  // hundredths of a degree clockwise from up, -1 centred
    // Recording: entries recorded since the section began. Playback: the entry in force.
    int logPosition = 0;
    std::array<std::vector<InputLogEntry>, kInputLogCount> logs;
    // Stage frame and section of the last replay step.
    int frame = 0;
    int section = 0;

private:
    // The mask of this update: the devices', logged when it changed; or the log's in force.
    uint32_t RecordDeviceMask(int frame, int section);
    uint32_t PlayLoggedMask(int frame, int section);

    // The counts KeepCountsForNextSection kept, until the next section takes them.
    bool m_CountsKept = false;
    int m_KeptHold[kActionCount] = {};
};

// Steps a menu value on two hold counters: a counter fires on its first frame and then every
// sixth frame after the thirtieth. Decreasing below min wraps to max, increasing above max wraps
// to min. Whether the value moved.
bool MoveCursor(int decreaseHold, int increaseHold, int max, int& value, int min, int step);

// "1" .. "20"; pad bit b is shown as button b - 3. Both names come in a buffer of their own that
// a number or code without a name leaves as it was (empty before the first name).
const char* GetPadButtonName(int number);
// The key's name by DirectInput scan code.
const char* GetKeyName(int scanCode);
// Whether the two above have a name for it (without one they return the last name given).
bool HasPadButtonName(int number);
bool HasKeyName(int scanCode);
