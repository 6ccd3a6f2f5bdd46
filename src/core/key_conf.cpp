/*
 * Holds one pad bit and one key code per action, fills them from two default tables, and lets
 * SetKey and SetPadBit reassign an action by swapping inside its group. Encode writes 24
 * little-endian words: pad number, hat flag, the eleven pad bits from byte 8 and the eleven key
 * codes from byte 52. Decode lays the file bytes over the record's own encoding, checks every
 * entry, and only then replaces the record.
 */
#include "core/key_conf.h"

#include <cstring>

#include "core/save_file.h"

namespace {

constexpr int32_t kDefaultPadBits[kActionCount] = {0, 1, 2, 3, 4, 5, 7, 4, 5, 12, 13};
// Down, Left, Right, Up, Z, A, X, Z, X, Esc, Q.
constexpr int32_t kDefaultKeyCodes[kActionCount] = {208, 203, 205, 200, 44, 30, 45, 44, 45, 1, 16};

// The two groups whose members trade assignments; the directions belong to none.
bool GroupOf(int action, int* first, int* last) {
    if (action >= kActionShot && action <= kActionFever) {
        *first = kActionShot;
        *last = kActionFever;
        return true;
    }
    if (action >= kActionOk && action <= kActionFunction) {
        *first = kActionOk;
        *last = kActionFunction;
        return true;
    }
    return false;
}

// A direction action returns at once. Otherwise each other member holding value takes the action's
// old one. With shot at 44 and spell at 30, setting spell to 44 leaves shot 30 and spell 44.
void AssignWithSwap(int32_t (&table)[kActionCount], int action, int32_t value) {
    int first = 0, last = 0;
    if (!GroupOf(action, &first, &last)) return;
    for (int j = first; j <= last; ++j) {
        if (j != action && table[j] == value) table[j] = table[action];
    }
    table[action] = value;
}

}  // namespace

void cKeyConf::SetDefaults() {
    padNumber = 1;
    useHat = 1;
    for (int i = 0; i < kActionCount; ++i) {
        padBit[i] = kDefaultPadBits[i];
        keyCode[i] = kDefaultKeyCodes[i];
    }
}

void cKeyConf::SetKey(int action, int code) {
    AssignWithSwap(keyCode, action, code);
}

void cKeyConf::SetPadBit(int action, int bit) {
    AssignWithSwap(padBit, action, bit);
}

void cKeyConf::Encode(uint8_t* out) const {
    WriteLe32(out, padNumber);
    WriteLe32(out + 4, useHat);
    for (int i = 0; i < kActionCount; ++i) {
        WriteLe32(out + 8 + 4 * i, padBit[i]);
        WriteLe32(out + 52 + 4 * i, keyCode[i]);
    }
}

bool cKeyConf::Decode(const uint8_t* bytes, size_t size) {
    // Starting from the current encoding is what keeps the fields past a short file unchanged;
    // with size 0 the current record is simply checked again.
    uint8_t image[kKeyConfFileSize];
    Encode(image);
    if (size > kKeyConfFileSize) size = kKeyConfFileSize;
    if (size > 0) std::memcpy(image, bytes, size);

    cKeyConf read;
    read.padNumber = ReadLe32(image);
    read.useHat = ReadLe32(image + 4);
    for (int i = 0; i < kActionCount; ++i) {
        read.padBit[i] = ReadLe32(image + 8 + 4 * i);
        read.keyCode[i] = ReadLe32(image + 52 + 4 * i);
        if (read.padBit[i] < 0 || read.padBit[i] > 31 || read.keyCode[i] < 0 ||
            read.keyCode[i] > 255) {
            // One bad entry resets every field, pad number and hat flag included.
            SetDefaults();
            return false;
        }
    }
    *this = read;
    return true;
}
