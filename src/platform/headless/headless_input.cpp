// The headless backend's keyboard and pads: plain state that tests set and the kit reads.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {

// Upper bound that SetPadCount clamps to; e.g. SetPadCount(12) connects 8 pads.
constexpr int kMaxPads = 8;

struct PadRecord {
    PadStateBits bits = 0;
    int hat = -1;
};

struct InputState {
    // Indexed by scan code, 1 while held; ReadKeys copies all 256 bytes as they stand.
    std::array<uint8_t, 256> keys{};
    std::vector<PadRecord> pads;
};

InputState& Input() {
    static InputState state;
    return state;
}

// Takes 1-based pad numbers and returns null outside 1..pads.size(); the kit::backend readers pass
// their 0-based index plus one.
PadRecord* FindPad(int padNumber) {
    InputState& state = Input();
    if (padNumber < 1 || padNumber > static_cast<int>(state.pads.size())) return nullptr;
    return &state.pads[static_cast<size_t>(padNumber - 1)];
}

}  // namespace

void SetKeyHeld(int scanCode, bool held) {
    if (scanCode < 0 || scanCode > 255) return;
    Input().keys[static_cast<size_t>(scanCode)] = held ? 1 : 0;
}

void ReleaseAllKeys() {
    Input().keys.fill(0);
}

// Resizing keeps the state of pads that remain, gives added pads no bits and a centred hat, and
// drops pads past the count.
void SetPadCount(int count) {
    if (count < 0) count = 0;
    if (count > kMaxPads) count = kMaxPads;
    Input().pads.resize(static_cast<size_t>(count));
}

void SetPadState(int padNumber, PadStateBits bits) {
    if (PadRecord* pad = FindPad(padNumber)) pad->bits = bits;
}

void SetPadHat(int padNumber, int hundredths) {
    if (PadRecord* pad = FindPad(padNumber)) pad->hat = hundredths;
}

void ResetInput() {
    Input().keys.fill(0);
    Input().pads.clear();
}

}  // namespace headless

namespace kit::backend {

void ReadKeys(uint8_t keys[256]) {
    std::memcpy(keys, headless::Input().keys.data(), 256);
}

int PadCount() {
    return static_cast<int>(headless::Input().pads.size());
}

PadStateBits ReadPad(int index) {
    const headless::PadRecord* pad = headless::FindPad(index + 1);
    return pad ? pad->bits : 0;
}

// Only hat 0 is stored, so any other hat, like a missing pad, reads -1.
int ReadPadHat(int index, int hat) {
    const headless::PadRecord* pad = headless::FindPad(index + 1);
    return pad && hat == 0 ? pad->hat : -1;
}

// Names come from the pad's number alone: index 0 gives "Pad 1" for both the instance and the
// product name.
bool ReadPadNames(int index, std::string* instanceName, std::string* productName) {
    if (!headless::FindPad(index + 1)) return false;
    *instanceName = "Pad " + std::to_string(index + 1);
    *productName = *instanceName;
    return true;
}

}  // namespace kit::backend
