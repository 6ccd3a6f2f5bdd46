// Fuzzes the key file: the input is decoded as cKeyConf, then loaded as "Save/Key.vorn" by an
// input system that polls the devices and reassigns keys with it. No key code may index past
// the keyboard state, no pad bit past the pad state.
#include <cstdint>
#include <vector>

#include "core/input_system.h"
#include "core/key_conf.h"
#include "fuzz_support.h"
#include "platform/headless/headless.h"

namespace {

using fuzzsupport::Require;

void RequireUsable(const cKeyConf& conf) {
    for (int i = 0; i < kActionCount; ++i) {
        Require(conf.keyCode[i] >= 0 && conf.keyCode[i] <= 255, "key codes index 256 keys");
        Require(conf.padBit[i] >= 0 && conf.padBit[i] <= 31, "pad bits index 32 bits");
    }
}

std::vector<uint8_t> Encode(const cKeyConf& conf) {
    std::vector<uint8_t> bytes(kKeyConfFileSize);
    conf.Encode(bytes.data());
    return bytes;
}

void WriteSeeds() {
    cKeyConf conf;
    fuzzsupport::WriteSeed("defaults.vorn", Encode(conf));
    conf.SetKey(kActionShot, 57);
    conf.SetKey(kActionFever, 30);
    conf.SetPadBit(kActionPause, 20);
    conf.padNumber = 2;
    conf.useHat = 0;
    fuzzsupport::WriteSeed("changed.vorn", Encode(conf));
    std::vector<uint8_t> part = Encode(conf);
    part.resize(40);  // a short file keeps the defaults for the rest
    fuzzsupport::WriteSeed("short.vorn", part);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("key_conf_fuzz");
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    // A pad with every button and its hat held, and every key down: every assignment is read.
    headless::SetPadCount(2);
    headless::SetPadState(1, 0xFFFFFFFFu);
    headless::SetPadHat(1, 4500);
    for (int code = 0; code < 256; ++code) headless::SetKeyHeld(code, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    cKeyConf conf;
    conf.Decode(data, size);
    RequireUsable(conf);

    fuzzsupport::WriteBytes("Save/Key.vorn", data, size);
    cInputSystem input;  // reads the key file now, writes it back when it goes
    RequireUsable(input.keyConf);
    input.Poll();
    input.AssignKey(size > 0 ? data[0] % kActionCount : kActionShot);
    input.AssignPadButton(size > 1 ? data[1] % kActionCount : kActionOk);
    RequireUsable(input.keyConf);
    input.Poll();
    return 0;
}
