// The key assignment: which pad bit and which key trigger each of the eleven actions. Stored
// unchanged as the whole of "Save/Key.vorn".
#pragma once

#include <cstddef>
#include <cstdint>

// Bit i of an action mask is action i.
enum InputAction : int {
    kActionDown = 0,
    kActionLeft = 1,
    kActionRight = 2,
    kActionUp = 3,
    kActionShot = 4,
    kActionSpell = 5,
    kActionFever = 6,
    kActionOk = 7,
    kActionCancel = 8,
    kActionPause = 9,
    kActionFunction = 10,
};
constexpr int kActionCount = 11;

constexpr size_t kKeyConfFileSize = 96;

// 24 little-endian i32 on disk.
struct cKeyConf {
    int32_t padNumber;              // joypad number from 1; 0 = no pad
    int32_t useHat;                 // 1: the pad's hat also drives the four directions
    int32_t padBit[kActionCount];   // bit of the pad state (4 + button number) per action
    int32_t keyCode[kActionCount];  // keyboard scan code per action

    cKeyConf() { SetDefaults(); }

    void SetDefaults();
    // Gives the action the key; within shot/spell/fever and within OK/cancel/pause/function the
    // action that had the key takes this action's old one. The directions never change.
    void SetKey(int action, int code);
    // The same for a pad bit.
    void SetPadBit(int action, int bit);

    void Encode(uint8_t* out) const;
    // Reads up to 96 bytes of a file over the record, so a short file leaves the rest as it was.
    // A key code outside 0..255 or a pad bit outside 0..31 would index past the device state:
    // such a record is refused and the defaults are set instead (false).
    bool Decode(const uint8_t* bytes, size_t size);
};
static_assert(sizeof(cKeyConf) == kKeyConfFileSize);
