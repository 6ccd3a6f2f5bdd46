// Keyboard and joypad state for the game. The backend reads the devices; this side keeps the
// game's numbering (pads from 1, 0 meaning none) and never lets a bad number reach a device.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/kit.h"

namespace {

// Pad numbers count from 1; anything else names no pad.
bool PadIndex(int padNumber, int* index) {
    if (padNumber < 1 || padNumber > kit::backend::PadCount()) return false;
    *index = padNumber - 1;
    return true;
}

void CopyName(const std::string& name, char* out, size_t size) {
    if (!out || size == 0) return;
    std::snprintf(out, size, "%s", name.c_str());
}

}  // namespace

int ReadKeyboardState(KeyStateArray keys) {
    if (!keys) return -1;
    std::memset(keys, 0, sizeof(KeyStateArray));
    kit::backend::ReadKeys(keys);
    return 0;
}

PadStateBits ReadPadState(int padNumber) {
    int index = 0;
    if (!PadIndex(padNumber, &index)) return 0;
    return kit::backend::ReadPad(index);
}

int GetPadHatDirection(int padNumber, int hat) {
    int index = 0;
    if (hat < 0 || !PadIndex(padNumber, &index)) return -1;
    return kit::backend::ReadPadHat(index, hat);
}

int GetPadCount() {
    return kit::backend::PadCount();
}

int GetPadNames(int padNumber, char* instanceName, size_t instanceSize, char* productName,
                size_t productSize) {
    int index = 0;
    std::string instance, product;
    if (!PadIndex(padNumber, &index) || !kit::backend::ReadPadNames(index, &instance, &product)) {
        CopyName("", instanceName, instanceSize);
        CopyName("", productName, productSize);
        return -1;
    }
    CopyName(instance, instanceName, instanceSize);
    CopyName(product, productName, productSize);
    return 0;
}
