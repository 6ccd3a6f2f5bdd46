// The real backend's input. None of these needs a display: the key table is plain data and the
// pads are SDL's virtual joysticks.
#include <gtest/gtest.h>

#include <set>

#include "core/input_system.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_input.h"

namespace {

using kit::sdl::ScanCodeFromSdl;

// Each case gives the expected code for a US layout and for a Japanese one. Most keys agree, but
// some punctuation keys differ: SDL_SCANCODE_EQUALS gives 13 with the flag false and 144 with it
// true. Scancodes with no entry, such as SDL_SCANCODE_UNKNOWN and SDL_SCANCODE_F24, give 0 on
// both.
TEST(SdlInputTest, ScancodesMapToDirectInputCodes) {
    struct Case {
        SDL_Scancode scancode;
        int us, japanese;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1, 1},
        {SDL_SCANCODE_Z, 44, 44},
        {SDL_SCANCODE_A, 30, 30},
        {SDL_SCANCODE_Q, 16, 16},
        {SDL_SCANCODE_0, 11, 11},
        {SDL_SCANCODE_UP, 200, 200},
        {SDL_SCANCODE_LEFT, 203, 203},
        {SDL_SCANCODE_RIGHT, 205, 205},
        {SDL_SCANCODE_DOWN, 208, 208},
        {SDL_SCANCODE_LCTRL, 29, 29},
        {SDL_SCANCODE_RCTRL, 157, 157},
        {SDL_SCANCODE_LALT, 56, 56},
        {SDL_SCANCODE_RALT, 184, 184},
        {SDL_SCANCODE_KP_ENTER, 156, 156},
        {SDL_SCANCODE_KP_DIVIDE, 181, 181},
        {SDL_SCANCODE_KP_MULTIPLY, 55, 55},
        {SDL_SCANCODE_KP_7, 71, 71},
        {SDL_SCANCODE_KP_0, 82, 82},
        {SDL_SCANCODE_KP_PERIOD, 83, 83},
        {SDL_SCANCODE_F11, 87, 87},
        {SDL_SCANCODE_PAUSE, 197, 197},
        {SDL_SCANCODE_PAGEDOWN, 209, 209},
        {SDL_SCANCODE_EQUALS, 13, 144},       // "^" on a Japanese board
        {SDL_SCANCODE_LEFTBRACKET, 26, 145},  // "@"
        {SDL_SCANCODE_RIGHTBRACKET, 27, 26},  // "["
        {SDL_SCANCODE_BACKSLASH, 43, 27},     // "]"
        {SDL_SCANCODE_APOSTROPHE, 40, 146},   // ":"
        {SDL_SCANCODE_SEMICOLON, 39, 39},
        {SDL_SCANCODE_INTERNATIONAL3, 125, 125},  // yen
        {SDL_SCANCODE_INTERNATIONAL1, 115, 43},   // ro
        {SDL_SCANCODE_UNKNOWN, 0, 0},
        {SDL_SCANCODE_F24, 0, 0},
    };
    // Both layouts are checked for every case, and a failure names the SDL key so the bad row can
    // be found.
    for (const Case& c : cases) {
        EXPECT_EQ(ScanCodeFromSdl(c.scancode, false), c.us) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(ScanCodeFromSdl(c.scancode, true), c.japanese) << SDL_GetScancodeName(c.scancode);
    }
    // Values outside 0 to SDL_NUM_SCANCODES - 1, on either side and with either layout flag, must
    // also come back as 0.
    EXPECT_EQ(ScanCodeFromSdl(static_cast<SDL_Scancode>(-1), false), 0);
    EXPECT_EQ(ScanCodeFromSdl(SDL_NUM_SCANCODES, true), 0);
}

// Collects every code that any scancode can produce on either layout. Then it requires each code
// from 1 to 255 that has a key name to be among them, so no named key is out of reach.
TEST(SdlInputTest, EveryNamedKeyCanBePressed) {
    std::set<int> reachable;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        for (bool japanese : {false, true})
            reachable.insert(ScanCodeFromSdl(static_cast<SDL_Scancode>(s), japanese));
    }
    GetKeyName(1);
    for (int code = 1; code < 256; ++code) {
        // A code whose name comes back equal to code 1's counts as unnamed and is skipped. Code 1
        // itself is always checked.
        const std::string before = GetKeyName(1);
        const std::string name = GetKeyName(code);
        if (code != 1 && name == before) continue;  // no name
        EXPECT_TRUE(reachable.count(code)) << code << " " << name;
    }
}

// Hands SDL's queued device events to the backend, as the window's message pump does.
void PumpDeviceEvents() {
    // SDL_PumpEvents moves pending device changes into SDL's queue. The SDL_GETEVENT peek then
    // removes only events from SDL_JOYDEVICEADDED to SDL_JOYDEVICEREMOVED and leaves any others
    // queued.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED) > 0)
        kit::sdl::HandleInputEvent(event);
}

// Pads are numbered from 1. With no pads attached earlier, before is 0 and the new virtual pad is
// pad 1.
TEST(SdlInputTest, PadsPluggedInWhileRunningAreReadWithADeadZone) {
    const int before = GetPadCount();  // starts the pads
    // A virtual stick with 2 axes, 12 buttons and 1 hat. The test uses all three kinds.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 1);
    ASSERT_GE(device, 0) << SDL_GetError();
    PumpDeviceEvents();
    ASSERT_EQ(GetPadCount(), before + 1);
    const int pad = before + 1;
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    struct Case {
        Sint16 x, y;
        PadStateBits expected;
    };
    // Bits read off these cases: 0 is down (positive y), 1 is left, 2 is right and 3 is up. A
    // drift of 3000 on both axes reads as nothing, while 20000 sets two bits, so the dead zone
    // ends somewhere between the two.
    const Case cases[] = {
        {0, 0, 0},
        {3000, -3000, 0},                        // resting drift
        {-32768, 0, 1u << 1},                    // left
        {32767, 0, 1u << 2},                     // right
        {0, 32767, 1u << 0},                     // down
        {20000, -20000, (1u << 2) | (1u << 3)},  // up-right
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(joystick, 0, c.x);
        SDL_JoystickSetVirtualAxis(joystick, 1, c.y);
        SDL_JoystickUpdate();
        EXPECT_EQ(ReadPadState(pad), c.expected) << c.x << ", " << c.y;
    }
    // With the axes recentred, only the buttons and the hat add bits. Button 0 gives bit 4 and
    // button 9 gives bit 13, so button n is bit n + 4. The hat at right-up sets the same bits 2
    // and 3 as the stick.
    SDL_JoystickSetVirtualAxis(joystick, 0, 0);
    SDL_JoystickSetVirtualAxis(joystick, 1, 0);
    SDL_JoystickSetVirtualButton(joystick, 0, 1);
    SDL_JoystickSetVirtualButton(joystick, 9, 1);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_RIGHTUP);
    SDL_JoystickUpdate();
    EXPECT_EQ(ReadPadState(pad), (1u << 4) | (1u << 13) | (1u << 2) | (1u << 3));
    EXPECT_EQ(GetPadHatDirection(pad, 0), 4500);
    // The pad has only one hat, so asking for hat 1 gives -1.
    EXPECT_EQ(GetPadHatDirection(pad, 1), -1);
    char instance[64], product[64];
    EXPECT_EQ(GetPadNames(pad, instance, sizeof(instance), product, sizeof(product)), 0);

    // After removal the pad count drops back, and reading the old pad number gives no bits.
    SDL_JoystickDetachVirtual(device);
    PumpDeviceEvents();
    EXPECT_EQ(GetPadCount(), before);
    EXPECT_EQ(ReadPadState(pad), 0u);
}

// A virtual stick typed as a game controller, with every controller axis and button.
TEST(SdlInputTest, GameControllersReportFaceButtonsFirst) {
    const int before = GetPadCount();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    PumpDeviceEvents();
    ASSERT_EQ(GetPadCount(), before + 1);
    // When this SDL has no mapping for virtual pads, the device is detached before skipping, so
    // the pad count is left as the next test expects.
    if (!SDL_IsGameController(device)) {
        SDL_JoystickDetachVirtual(device);
        GTEST_SKIP() << "no controller mapping for virtual pads in this SDL";
    }
    const int pad = before + 1;
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    // The right trigger at 30000 counts as a press. LEFTY at 2000 stays inside the dead zone and
    // adds no down bit.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 2000);
    SDL_JoystickUpdate();
    // A is button 1 (bit 4), the right trigger 8 (bit 11), Start 9 (bit 12), the d-pad a
    // direction and the hat.
    EXPECT_EQ(ReadPadState(pad), (1u << 4) | (1u << 11) | (1u << 12) | (1u << 1));
    // 27000 is the left direction, which the pressed d-pad left reports through the hat.
    EXPECT_EQ(GetPadHatDirection(pad, 0), 27000);
    SDL_JoystickDetachVirtual(device);
    PumpDeviceEvents();
    EXPECT_EQ(GetPadCount(), before);
}

}  // namespace
