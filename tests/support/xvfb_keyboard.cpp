/*
 * Opens a connection of its own with XTest, ignores X errors while it is open and turns
 * auto-repeat off, noting whether it was on. HoldActions turns a mask of actions into presses and
 * releases of the default assignment's keys, then pumps the kit's window messages until the input
 * system's keyboard state matches the mask. m_Held is the last mask sent, so only changes are
 * sent. Open must come first; the other calls return false without a display, and the destructor
 * lets every key go and puts the handler and auto-repeat back.
 */
#include "support/xvfb_keyboard.h"

// The game's headers before Xlib, whose None and Bool macros break them.
// clang-format off
#include <chrono>
#include <thread>

#include "core/input_system.h"
#include "core/key_conf.h"
#include "platform/kit.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;
// How long the window's messages are pumped for what the X server was asked to deliver; a busy
// machine may take its time.
constexpr auto kDeadline = std::chrono::seconds(60);

// The keys of the default assignment, by action.
struct ActionKey {
    int action;
    KeySym key;
};
// Mask bit n stands for the action whose value is n; bits of actions not listed here are neither
// sent nor checked.
constexpr ActionKey kKeys[] = {
    {kActionDown, XK_Down}, {kActionLeft, XK_Left}, {kActionRight, XK_Right}, {kActionUp, XK_Up},
    {kActionShot, XK_z},    {kActionSpell, XK_a},   {kActionFever, XK_x},
};

// Returning 0 drops the error, where Xlib's default handler would end the test program.
int XErrorIgnored(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

cXTestKeyboard::~cXTestKeyboard() {
    if (m_Display == nullptr) return;
    // Lets go of every key m_Held says is down, before auto-repeat comes back.
    PressKeys(0);
    if (m_AutoRepeat) XAutoRepeatOn(m_Display);
    XSync(m_Display, False);
    // The cast undoes the one in Open, as the header keeps Xlib's types out.
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_PreviousHandler));
    XCloseDisplay(m_Display);
}

bool cXTestKeyboard::Open() {
    m_Display = XOpenDisplay(nullptr);
    if (m_Display == nullptr) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest no key can be faked: the connection is closed and m_Display left null, which
    // the public calls and the destructor check.
    if (!XTestQueryExtension(m_Display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_Display);
        m_Display = nullptr;
        return false;
    }
    m_PreviousHandler =
        reinterpret_cast<int (*)(_XDisplay*, void*)>(XSetErrorHandler(XErrorIgnored));
    XKeyboardState keyboard;
    XGetKeyboardControl(m_Display, &keyboard);
    // Only the global setting is noted, so the destructor turns repeat back on just when it was
    // on.
    m_AutoRepeat = keyboard.global_auto_repeat == AutoRepeatModeOn;
    XAutoRepeatOff(m_Display);
    return true;
}

bool cXTestKeyboard::FocusGameWindow() {
    // The window the kit made current for GL is taken as the game's; only an X11-backed one gives
    // a window id to focus.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (m_Display == nullptr || window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XSetInputFocus(m_Display, info.info.x11.window, RevertToParent, CurrentTime);
    XSync(m_Display, False);
    const auto giveUp = Clock::now() + kDeadline;
    // SDL learns of the focus only through its events, so messages are pumped every 2 ms until it
    // reports the window or kDeadline passes.
    while (SDL_GetKeyboardFocus() != window && Clock::now() < giveUp) {
        PumpWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return SDL_GetKeyboardFocus() == window;
}

bool cXTestKeyboard::HoldActions(uint32_t mask) {
    if (m_Display == nullptr) return false;
    // Keys are sent only when the mask differs from the last one sent; the wait runs either way,
    // so a repeated call still checks the state.
    if (mask != m_Held) PressKeys(mask);
    return WaitForKeys(mask);
}

void cXTestKeyboard::PressKeys(uint32_t mask) {
    for (const ActionKey& k : kKeys) {
        const bool wanted = ((mask >> k.action) & 1u) != 0;
        const bool held = ((m_Held >> k.action) & 1u) != 0;
        // With bits 0 and 2 held and a mask of bits 1 and 2, bit 0 goes up, bit 1 goes down and
        // bit 2 is left alone.
        if (wanted == held) continue;
        const KeyCode code = XKeysymToKeycode(m_Display, k.key);
        XTestFakeKeyEvent(m_Display, code, wanted ? True : False, CurrentTime);
    }
    // The server has taken every event before m_Held records the mask.
    XSync(m_Display, False);
    m_Held = mask;
}

bool cXTestKeyboard::WaitForKeys(uint32_t mask) {
    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    const auto giveUp = Clock::now() + kDeadline;
    for (;;) {
        PumpWindowMessages();
        KeyStateArray state;
        ReadKeyboardState(state);
        bool same = true;
        for (const ActionKey& k : kKeys) {
            const bool wanted = ((mask >> k.action) & 1u) != 0;
            // The state is read through each action's configured key code, as the input system
            // maps it; every listed action must match, a key still down as much as one missing.
            same = same && (state[keys.keyCode[k.action]] != 0) == wanted;
        }
        if (same) return true;
        // After kDeadline it gives up; the keys stay as they were sent.
        if (Clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testsupport
