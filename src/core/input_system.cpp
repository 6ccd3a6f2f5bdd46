/*
 * Turns the keyboard and joypad into one action mask per displayed frame. Each game update then
 * either logs that mask into a section's input log or plays a log back, and rebuilds the hold
 * counts from the mask in both cases. The singleton loads the key assignment from its save file on
 * first use and writes it back when destroyed. Poll runs before StepReplay so that a recording
 * sees this frame's devices, and the clear, rewind, keep and start-section calls mark game and
 * section boundaries. Free helpers step menu cursors on hold counts and give pad buttons and keys
 * their names.
 */
#include "core/input_system.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/save_file.h"
#include "platform/kit.h"

namespace {

// Read and written whole, at kKeyConfFileSize bytes, by the constructor and the destructor.
constexpr const char* kKeyConfPath = "Save/Key.vorn";

// The arrow keys stay with the directions; the key menu never hands them out.
bool IsArrowKey(int code) {
    // These are the scan codes the name table below calls Up, Left, Right and Down.
    return code == 200 || code == 203 || code == 205 || code == 208;
}

// Hat angles that press each direction; the diagonals count for both neighbours.
constexpr int kHatAngles[4][3] = {
    {13500, 18000, 22500},  // down
    {22500, 27000, 31500},  // left
    {4500, 9000, 13500},    // right
    {31500, 0, 4500},       // up
};

// A centred hat (-1) matches no angle, and actions past kActionUp never take the hat. The diagonal
// 13500 presses both down and right.
bool HatPresses(int action, int hat) {
    if (action < 0 || action > kActionUp) return false;
    for (int angle : kHatAngles[action])
        if (hat == angle) return true;
    return false;
}

// Counts up while held and stops at kHoldLimit, and a release resets it to 0. So 998 held gives
// 999, and 999 held stays 999.
int NextHold(int hold, bool held) {
    if (!held) return 0;
    return hold < kHoldLimit ? hold + 1 : hold;
}

bool ValidSection(int section) {
    return section >= 0 && section < kInputLogCount;
}

using KeyNameTable = std::array<const char*, 256>;

// Scan codes left without a name stay null, which HasKeyName reads as having no name.
constexpr KeyNameTable BuildKeyNames() {
    KeyNameTable names{};
    names[1] = "Esc";
    const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 10; ++i) names[2 + i] = digits[i];
    names[12] = "-";
    names[14] = "Back";
    names[15] = "Tab";
    const char* top[] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};
    for (int i = 0; i < 10; ++i) names[16 + i] = top[i];
    names[26] = "[";
    names[27] = "]";
    names[28] = "Enter";
    names[29] = "L Ctrl";
    const char* home[] = {"A", "S", "D", "F", "G", "H", "J", "K", "L"};
    for (int i = 0; i < 9; ++i) names[30 + i] = home[i];
    names[39] = ";";
    names[42] = "L Shift";
    names[43] = "＼";
    const char* bottom[] = {"Z", "X", "C", "V", "B", "N", "M"};
    for (int i = 0; i < 7; ++i) names[44 + i] = bottom[i];
    names[51] = ",";
    names[52] = ".";
    names[53] = "/";
    names[54] = "R Shift";
    names[55] = "Num*";
    names[56] = "L Alt";
    names[57] = "Space";
    names[58] = "CapLk";
    const char* functions[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    for (int i = 0; i < 10; ++i) names[59 + i] = functions[i];
    names[70] = "ScrLk";
    const char* keypad[] = {"Num7", "Num8", "Num9", "Num-", "Num4", "Num5", "Num6",
                            "Num+", "Num1", "Num2", "Num3", "Num0", "Num."};
    for (int i = 0; i < 13; ++i) names[71 + i] = keypad[i];
    names[87] = "F11";
    names[88] = "F12";
    names[125] = "\\";
    names[144] = "^";
    names[145] = "@";
    names[146] = ":";
    names[156] = "Num Enter";
    names[157] = "R Ctrl";
    names[181] = "Num/";
    names[184] = "R Alt";
    names[197] = "Pause";
    names[199] = "Home";
    names[200] = "Up";
    names[201] = "PgUp";
    names[203] = "Left";
    names[205] = "Right";
    names[207] = "End";
    names[208] = "Down";
    names[209] = "PgDw";
    names[210] = "Insert";
    names[211] = "Del";
    return names;
}

constexpr KeyNameTable kKeyNames = BuildKeyNames();

}  // namespace

cInputSystem& cInputSystem::GetInstance() {
    static cInputSystem instance;
    return instance;
}

cInputSystem::cInputSystem() {
    std::vector<uint8_t> bytes;
    // Without a readable file the defaults stay and the pad check is skipped.
    if (!ReadSaveFile(kKeyConfPath, kKeyConfFileSize, &bytes)) return;
    keyConf.Decode(bytes.data(), bytes.size());
    // With no pad attached the number becomes 0. A saved number outside 1..pads falls back to 1,
    // so 3 with two pads becomes 1.
    const int pads = GetPadCount();
    if (pads == 0) {
        keyConf.padNumber = 0;
    } else if (keyConf.padNumber <= 0 || keyConf.padNumber > pads) {
        keyConf.padNumber = 1;
    }
}

cInputSystem::~cInputSystem() {
    // Runs when the static instance is destroyed, so assignments made in the key menu are kept for
    // the next run.
    uint8_t bytes[kKeyConfFileSize];
    keyConf.Encode(bytes);
    WriteSaveFile(kKeyConfPath, bytes, sizeof(bytes));
}

void cInputSystem::Poll() {
    const PadStateBits pad = ReadPadState(keyConf.padNumber);
    KeyStateArray keys;
    ReadKeyboardState(keys);
    hatDirection = GetPadHatDirection(keyConf.padNumber, 0);
    // Rebuilt from zero on each poll. An action is pressed when its pad bit, its key or, with
    // useHat 1, the hat says so.
    deviceMask = 0;
    for (int i = 0; i < kActionCount; ++i) {
        const int32_t bit = keyConf.padBit[i];
        const int32_t code = keyConf.keyCode[i];
        // The bit number is taken modulo 32, so it always falls inside the 32-bit pad state.
        bool pressed = ((pad >> (static_cast<uint32_t>(bit) % 32)) & 1u) != 0;
        // A negative or too-large code never matches a key.
        if (code >= 0 && code <= 255 && keys[code]) pressed = true;
        if (keyConf.useHat == 1 && HatPresses(i, hatDirection)) pressed = true;
        if (pressed) deviceMask |= 1u << i;
        deviceHold[i] = NextHold(deviceHold[i], pressed);
    }
}

void cInputSystem::StepReplay(bool playback, int frame, int section) {
    this->frame = frame;
    this->section = section;
    mask = playback ? PlayLoggedMask(frame, section) : RecordDeviceMask(frame, section);
    // The counts are rebuilt from the mask alone, update by update, in both modes: the log keeps
    // masks, not counts, so counts taken from the devices (which go on counting through a pause,
    // a start screen or the screens between two games) would play back as another game.
    for (int i = 0; i < kActionCount; ++i) hold[i] = NextHold(hold[i], (mask >> i) & 1u);
}

uint32_t cInputSystem::RecordDeviceMask(int frame, int section) {
    // The game sees the devices as polled this display frame.
    const uint32_t polled = deviceMask;
    if (!ValidSection(section)) return polled;
    // A new entry needs a different mask on a new frame, and frame 0 at a section's start is
    // logged either way. For example, masks 0, 0, 4 at frames 0, 1, 2 log {0,0} and {2,4}.
    const bool changed = polled != lastLoggedMask && frame != lastLoggedFrame;
    if (changed || (frame == 0 && logPosition == 0)) {
        logs[static_cast<size_t>(section)].push_back({static_cast<uint32_t>(frame), polled});
        ++logPosition;
        lastLoggedMask = polled;
        lastLoggedFrame = frame;
    }
    return polled;
}

uint32_t cInputSystem::PlayLoggedMask(int frame, int section) {
    // A log from a damaged replay may lack its end entry, or not exist: the last entry stays
    // in force, and no entry at all reads as nothing held.
    if (!ValidSection(section)) return 0;
    const std::vector<InputLogEntry>& log = logs[static_cast<size_t>(section)];
    const int size = static_cast<int>(log.size());
    // Moves forward at most one entry per update, and only when the next entry's frame is this
    // frame. With {0,0},{2,4}, frames 0 and 1 read 0 and frame 2 moves on to 4.
    if (logPosition < 0) logPosition = 0;
    if (logPosition + 1 < size &&
        log[static_cast<size_t>(logPosition) + 1].frame == static_cast<uint32_t>(frame)) {
        ++logPosition;
    }
    return logPosition < size ? log[static_cast<size_t>(logPosition)].mask : 0;
}

void cInputSystem::ClearReplayLog() {
    for (std::vector<InputLogEntry>& log : logs) log.clear();
    // Also rewinds and releases, so the next recording starts with a frame-0 entry and nothing
    // held.
    RewindReplayLog();
    ReleaseGameKeys();
}

void cInputSystem::RewindReplayLog() {
    logPosition = 0;
    lastLoggedMask = 0;
    lastLoggedFrame = 0;
}

void cInputSystem::ReleaseGameKeys() {
    // A key already held when a game starts counts from its first update.
    mask = 0;
    std::fill(std::begin(hold), std::end(hold), 0);
    m_CountsKept = false;
}

void cInputSystem::KeepCountsForNextSection() {
    std::copy(std::begin(hold), std::end(hold), std::begin(m_KeptHold));
    m_CountsKept = true;
}

void cInputSystem::StartNextSection() {
    RewindReplayLog();
    // A playback moves on as the result closes; the updates a recorded game ran under the
    // advice after it are not played back, so they must not count here either.
    if (m_CountsKept) std::copy(std::begin(m_KeptHold), std::end(m_KeptHold), std::begin(hold));
    m_CountsKept = false;
}

void cInputSystem::ReleaseAll() {
    std::fill(std::begin(deviceHold), std::end(deviceHold), 0);
    deviceMask = 0;
    // ClearReplayLog also zeroes the game's counts and drops any kept counts.
    ClearReplayLog();
}

void cInputSystem::AssignPadButton(int action) {
    const PadStateBits pad = ReadPadState(keyConf.padNumber);
    // Takes the lowest pressed bit in 4..27, on the pad that keyConf names.
    for (int bit = 4; bit <= 27; ++bit) {
        if (pad & (1u << bit)) {
            keyConf.SetPadBit(action, bit);
            return;
        }
    }
}

void cInputSystem::AssignKey(int action) {
    KeyStateArray keys;
    ReadKeyboardState(keys);
    // The lowest held scan code wins and arrows are passed over, so holding Up and Z assigns Z.
    for (int code = 0; code < 256; ++code) {
        if (keys[code] && !IsArrowKey(code)) {
            keyConf.SetKey(action, code);
            return;
        }
    }
}

namespace {

bool HoldFires(int hold) {
    // Fires at hold 1 and then at 36, 42, 48 and so on; counts 2 to 35 stay quiet.
    return hold == 1 || (hold > 30 && hold % 6 == 0);
}

}  // namespace

bool MoveCursor(int decreaseHold, int increaseHold, int max, int& value, int min, int step) {
    if (HoldFires(decreaseHold)) {
        // Decrease is checked first, so when both fire only the decrease moves. With min 0, max 4
        // and step 1, decreasing from 0 wraps to 4.
        value = value > min ? value - step : max;
        return true;
    }
    if (HoldFires(increaseHold)) {
        value = value < max ? value + step : min;
        return true;
    }
    return false;
}

bool HasPadButtonName(int number) {
    return number >= 1 && number <= 20;
}

bool HasKeyName(int scanCode) {
    return scanCode >= 0 && scanCode < 256 && kKeyNames[static_cast<size_t>(scanCode)];
}

const char* GetPadButtonName(int number) {
    // One static buffer shared by every call, so the text behind an earlier pointer changes with
    // the next named call. Eight bytes hold "20" and its terminator.
    static char buffer[8] = "";
    if (HasPadButtonName(number)) std::snprintf(buffer, sizeof(buffer), "%d", number);
    return buffer;
}

const char* GetKeyName(int scanCode) {
    static char buffer[16] = "";
    if (HasKeyName(scanCode)) {
        std::snprintf(buffer, sizeof(buffer), "%s", kKeyNames[static_cast<size_t>(scanCode)]);
    }
    return buffer;
}

void cInputSystem::CloseReplayLog(int section) {
    if (section < 0 || section >= kInputLogCount) return;
    // The end entry carries mask 0, and its frame is one that PlayLoggedMask's frame match never
    // reaches.
    logs[static_cast<size_t>(section)].push_back({kInputLogEndFrame, 0});
}

void cInputSystem::AppendReplayLog(int section, std::span<const InputLogEntry> entries) {
    if (section < 0 || section >= kInputLogCount) return;
    auto& log = logs[static_cast<size_t>(section)];
    // Entries go after whatever the log already holds, as given, with no sorting or frame check.
    log.insert(log.end(), entries.begin(), entries.end());
}
