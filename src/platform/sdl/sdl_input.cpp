/*
 * Turns SDL's keyboard and pad state into the game's one-byte key codes and pad bit masks. A
 * scancode-to-code table is built once for each layout, the Japanese one overriding a few US
 * entries, and each key read picks one by asking the keymap what the left-bracket key gives. Pads
 * are opened on the first pad query; devices plugged or unplugged later reach the list only
 * through HandleInputEvent. Each pad is read as a game controller when SDL opened it as one,
 * otherwise as a raw joystick, and either way yields four direction bits with buttons from bit 4
 * up. Pad indices follow plug order, so removing a pad moves the later ones down.
 */
#include "platform/sdl/sdl_input.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace kit::sdl {
namespace {

struct KeyPair {
    SDL_Scancode scancode;
    uint8_t code;
};

// By key position, as a US keyboard reports it, plus the keys only other keyboards have.
constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // katakana / hiragana
    {SDL_SCANCODE_LANG3, 0x70},
    {SDL_SCANCODE_LANG4, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},  // ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // henkan
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_LANG5, 0x94},  // hankaku / zenkaku
    {SDL_SCANCODE_STOP, 0x95},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_AUDIOMUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_SYSREQ, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_MODE, 0xB8},  // AltGr where the layout reports it apart
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// A Japanese keyboard names the keys around the letters differently: "^" where US has "=",
// "@" and "[" where US has "[" and "]", ":" where US has "'", "]" where US has "\", and its
// ro key ("＼") takes the backslash code.
constexpr KeyPair kJapaneseKeyTable[] = {
    {SDL_SCANCODE_EQUALS, 0x90},         {SDL_SCANCODE_LEFTBRACKET, 0x91},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1A},   {SDL_SCANCODE_BACKSLASH, 0x1B},
    {SDL_SCANCODE_NONUSHASH, 0x1B},      {SDL_SCANCODE_APOSTROPHE, 0x92},
    {SDL_SCANCODE_INTERNATIONAL1, 0x2B}, {SDL_SCANCODE_GRAVE, 0x94},
};

using CodeTable = std::array<uint8_t, SDL_NUM_SCANCODES>;

// Scancodes left out of the tables stay 0, which ScanCodeFromSdl's callers take as no key. The
// Japanese entries are written after the US ones, so they replace them; where two scancodes carry
// one code (BACKSLASH and NONUSHASH, both 0x2B), either key sets the same code.
CodeTable BuildTable(bool japanese) {
    CodeTable table{};
    for (const KeyPair& pair : kKeyTable) table[pair.scancode] = pair.code;
    if (japanese) {
        for (const KeyPair& pair : kJapaneseKeyTable) table[pair.scancode] = pair.code;
    }
    return table;
}

const CodeTable& Table(bool japanese) {
    // Both tables are built on the first call, whichever is asked for.
    static const CodeTable us = BuildTable(false);
    static const CodeTable jp = BuildTable(true);
    return japanese ? jp : us;
}

// ---- pads ----

// A stick counts as pushed a little past a third of its travel, so a resting or worn stick
// reads nothing.
constexpr int kStickThreshold = 12000;
// Analogue triggers count as buttons once half pressed.
constexpr int kTriggerThreshold = 16384;
// With the four direction bits below them, buttons take bits 4 to 27 of the mask.
constexpr int kMaxButtons = 24;

constexpr PadStateBits kDown = 1u << 0;
constexpr PadStateBits kLeft = 1u << 1;
constexpr PadStateBits kRight = 1u << 2;
constexpr PadStateBits kUp = 1u << 3;

// Button numbers of a game controller: the four face buttons first, so the game's defaults
// (shot and spell on buttons 1 and 2, fever on 4, pause on 9) land on A, B, Y and Start.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID,  // the two triggers
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};
// Positions 6 and 7 of kControllerButtons hold INVALID; ReadController reads the trigger axes for
// them instead.
constexpr int kLeftTriggerButton = 6;
constexpr int kRightTriggerButton = 7;

struct Pad {
    SDL_JoystickID id = -1;
    // When a controller is open, joystick is the controller's own, and ClosePad then closes only
    // the controller.
    SDL_GameController* controller = nullptr;  // null for a plain joystick
    SDL_Joystick* joystick = nullptr;
};

struct PadList {
    bool started = false;
    bool available = false;
    std::vector<Pad> pads;  // in the order they were plugged in; pad n is pads[n - 1]
};

PadList& Pads() {
    static PadList list;
    return list;
}

// Linear search by instance id; it keeps a device from being opened twice when the start-up scan
// and an added event both report it.
bool IsOpen(SDL_JoystickID id) {
    for (const Pad& pad : Pads().pads)
        if (pad.id == id) return true;
    return false;
}

// deviceIndex is SDL's device index, not an instance id. A device SDL knows as a controller is
// tried as one first, and any device falls back to a plain joystick; if both opens fail it is
// dropped without a message.
void OpenPad(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || IsOpen(id)) return;
    Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
    }
    if (!pad.joystick) pad.joystick = SDL_JoystickOpen(deviceIndex);
    if (!pad.joystick) return;
    pad.id = SDL_JoystickInstanceID(pad.joystick);
    Pads().pads.push_back(pad);
}

void ClosePad(SDL_JoystickID id) {
    std::vector<Pad>& pads = Pads().pads;
    // Ids that match no pad are ignored; erasing shifts every later pad down one index.
    for (size_t i = 0; i < pads.size(); ++i) {
        if (pads[i].id != id) continue;
        if (pads[i].controller) {
            SDL_GameControllerClose(pads[i].controller);
        } else {
            SDL_JoystickClose(pads[i].joystick);
        }
        pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// The pads are started on first use; those plugged in later arrive as events.
PadList& StartedPads() {
    PadList& list = Pads();
    if (list.started) return list;
    // started is set before initialising, so a failed init is not tried again; available then
    // stays false, PadCount reports 0 and HandleInputEvent ignores every event.
    list.started = true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "joypads are not available: %s\n", SDL_GetError());
        return list;
    }
    list.available = true;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) OpenPad(i);
    return list;
}

const Pad* FindPad(int index) {
    PadList& list = StartedPads();
    // index counts from 0; out of range gives nullptr, which the backend calls turn into "no pad".
    if (index < 0 || index >= static_cast<int>(list.pads.size())) return nullptr;
    return &list.pads[static_cast<size_t>(index)];
}

// Axes run from −32768 to 32767 with y growing downward. The comparisons are strict, so ±12000
// reads nothing; x = −20000, y = 5000 gives kLeft only.
PadStateBits StickBits(int x, int y) {
    PadStateBits bits = 0;
    if (y > kStickThreshold) bits |= kDown;
    if (x < -kStickThreshold) bits |= kLeft;
    if (x > kStickThreshold) bits |= kRight;
    if (y < -kStickThreshold) bits |= kUp;
    return bits;
}

PadStateBits HatBits(Uint8 hat) {
    PadStateBits bits = 0;
    // A diagonal hat sets two bits, SDL_HAT_RIGHTDOWN setting kRight and kDown.
    if (hat & SDL_HAT_DOWN) bits |= kDown;
    if (hat & SDL_HAT_LEFT) bits |= kLeft;
    if (hat & SDL_HAT_RIGHT) bits |= kRight;
    if (hat & SDL_HAT_UP) bits |= kUp;
    return bits;
}

// Hundredths of a degree clockwise from up; opposite directions held together cancel.
int HatAngle(PadStateBits directions) {
    const int dx = ((directions & kRight) ? 1 : 0) - ((directions & kLeft) ? 1 : 0);
    const int dy = ((directions & kDown) ? 1 : 0) - ((directions & kUp) ? 1 : 0);
    // Row dy + 1, column dx + 1: down and right give dx = 1, dy = 1, so kAngles[2][2] = 13500.
    // Centred, or left and right together with nothing else, gives −1.
    static constexpr int kAngles[3][3] = {
        {31500, 0, 4500},      // up-left, up, up-right
        {27000, -1, 9000},     // left, centred, right
        {22500, 18000, 13500}  // down-left, down, down-right
    };
    return kAngles[dy + 1][dx + 1];
}

PadStateBits ControllerDpad(SDL_GameController* c) {
    PadStateBits bits = 0;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= kDown;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= kLeft;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= kRight;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= kUp;
    return bits;
}

PadStateBits ReadController(SDL_GameController* c) {
    // The left stick and the d-pad are ORed, so either one moves.
    PadStateBits bits = StickBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                  SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    bits |= ControllerDpad(c);
    const int buttons =
        static_cast<int>(sizeof(kControllerButtons) / sizeof(kControllerButtons[0]));
    for (int i = 0; i < buttons; ++i) {
        bool held = false;
        if (i == kLeftTriggerButton) {
            // Trigger axes run from 0 to 32767; half travel must be passed, not only reached.
            held =
                SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold;
        } else if (i == kRightTriggerButton) {
            held =
                SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;
        } else {
            held = SDL_GameControllerGetButton(c, kControllerButtons[i]) != 0;
        }
        // Button i of kControllerButtons goes to bit 4 + i, so with 19 entries bits 4 to 22 are
        // used.
        if (held) bits |= 1u << (4 + i);
    }
    return bits;
}

PadStateBits ReadJoystick(SDL_Joystick* j) {
    PadStateBits bits = 0;
    // Axes 0 and 1 are taken as the stick and hat 0 as the d-pad, each only when the device has
    // them.
    if (SDL_JoystickNumAxes(j) >= 2) {
        bits |= StickBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
    }
    if (SDL_JoystickNumHats(j) >= 1) bits |= HatBits(SDL_JoystickGetHat(j, 0));
    int buttons = SDL_JoystickNumButtons(j);
    // Buttons past kMaxButtons are dropped so the mask stays within bit 27.
    if (buttons > kMaxButtons) buttons = kMaxButtons;
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(j, i)) bits |= 1u << (4 + i);
    }
    return bits;
}

}  // namespace

int ScanCodeFromSdl(SDL_Scancode scancode, bool japaneseLayout) {
    // Out-of-range scancodes give 0, the same as an unmapped key.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return Table(japaneseLayout)[scancode];
}

bool IsJapaneseLayout() {
    // Asks the current keymap what the key in the US "[" position types; "@" there is taken as a
    // Japanese layout. It is asked on every ReadKeys, so a layout change takes effect on the next
    // read.
    return SDL_GetKeyFromScancode(SDL_SCANCODE_LEFTBRACKET) == SDLK_AT;
}

void HandleInputEvent(const SDL_Event& event) {
    PadList& list = Pads();
    // Before StartedPads has initialised the subsystem, events are ignored; its first scan then
    // finds every device present.
    if (!list.available) return;
    // Every pad, controller or not, arrives as a joystick; the controller events only repeat it.
    if (event.type == SDL_JOYDEVICEADDED) {
        // For an added device, which is SDL's device index; for a removed one it is the instance
        // id, matching what OpenPad and ClosePad take.
        OpenPad(event.jdevice.which);
    } else if (event.type == SDL_JOYDEVICEREMOVED) {
        ClosePad(event.jdevice.which);
    }
}

}  // namespace kit::sdl

namespace kit::backend {

void ReadKeys(uint8_t keys[256]) {
    // Held keys are set to 1 and nothing is ever cleared, so the caller must zero keys first.
    // Every code in the tables is below 0x100, so keys[code] stays in range.
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return;
    const bool japanese = sdl::IsJapaneseLayout();
    for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
        if (!state[i]) continue;
        const int code = sdl::ScanCodeFromSdl(static_cast<SDL_Scancode>(i), japanese);
        if (code > 0) keys[code] = 1;
    }
}

int PadCount() {
    // The first call opens the pads.
    return static_cast<int>(sdl::StartedPads().pads.size());
}

PadStateBits ReadPad(int index) {
    const sdl::Pad* pad = sdl::FindPad(index);
    // A missing pad reads 0, the same as a pad with nothing held.
    if (!pad) return 0;
    return pad->controller ? sdl::ReadController(pad->controller)
                           : sdl::ReadJoystick(pad->joystick);
}

int ReadPadHat(int index, int hat) {
    const sdl::Pad* pad = sdl::FindPad(index);
    if (!pad) return -1;
    // A controller offers only hat 0, made from its d-pad; −1 means no pad, no such hat or a
    // centred hat.
    if (pad->controller) {
        return hat == 0 ? sdl::HatAngle(sdl::ControllerDpad(pad->controller)) : -1;
    }
    if (hat < 0 || hat >= SDL_JoystickNumHats(pad->joystick)) return -1;
    return sdl::HatAngle(sdl::HatBits(SDL_JoystickGetHat(pad->joystick, hat)));
}

bool ReadPadNames(int index, std::string* instanceName, std::string* productName) {
    const sdl::Pad* pad = sdl::FindPad(index);
    if (!pad) return false;
    // SDL gives one name, so both outputs get it; a null name becomes an empty string.
    const char* name =
        pad->controller ? SDL_GameControllerName(pad->controller) : SDL_JoystickName(pad->joystick);
    *instanceName = name ? name : "";
    *productName = *instanceName;
    return true;
}

}  // namespace kit::backend
