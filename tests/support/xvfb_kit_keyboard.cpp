/*
 * The kit's own window driven by action masks: each bit stands for a key of the default
 * assignment, sent through cXTestKeys, and the input system's keyboard state is polled until it
 * matches. Open must come first; FocusGameWindow and HoldActions return false without a display.
 * m_Held is the last mask sent, and letting go of keys still down at the end is left to
 * cXTestKeys' destructor.
 */
#include "support/xvfb_kit_keyboard.h"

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
#include <X11/keysym.h>

#include "support/xvfb_display.h"
// clang-format on

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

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

}  // namespace

bool cKitKeyboard::FocusGameWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The GL-current SDL window is taken as the game's; only an X11-backed one gives a window id
    // to focus.
    if (m_Keys.XDisplay() == nullptr || window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    m_Keys.FocusWindow(info.info.x11.window);
    // The focus request has reached the server before SDL is asked about it.
    XSync(m_Keys.XDisplay(), False);
    const auto giveUp = Clock::now() + kDisplayDeadline;
    // SDL learns of the focus only through its events, so messages are pumped every 2 ms until it
    // reports the window or kDisplayDeadline passes.
    while (SDL_GetKeyboardFocus() != window && Clock::now() < giveUp) {
        PumpWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return SDL_GetKeyboardFocus() == window;
}

bool cKitKeyboard::HoldActions(uint32_t mask) {
    if (m_Keys.XDisplay() == nullptr) return false;
    // The wait runs even when nothing is sent, so a repeated mask still checks the state.
    if (mask != m_Held) PressKeys(mask);
    return WaitForKeys(mask);
}

void cKitKeyboard::PressKeys(uint32_t mask) {
    for (const ActionKey& k : kKeys) {
        const bool wanted = ((mask >> k.action) & 1u) != 0;
        const bool held = ((m_Held >> k.action) & 1u) != 0;
        // With bits 0 and 2 held and a mask of bits 1 and 2, bit 0 goes up, bit 1 goes down and
        // bit 2 is left alone.
        if (wanted != held) m_Keys.SendKey(k.key, wanted);
    }
    XSync(m_Keys.XDisplay(), False);
    m_Held = mask;
}

bool cKitKeyboard::WaitForKeys(uint32_t mask) {
    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    const auto giveUp = Clock::now() + kDisplayDeadline;
    for (;;) {
        PumpWindowMessages();
        KeyStateArray state;
        ReadKeyboardState(state);
        bool same = true;
        for (const ActionKey& k : kKeys) {
            const bool wanted = ((mask >> k.action) & 1u) != 0;
            // Read through each action's configured key code, as the input system maps it; every
            // listed action must match.
            same = same && (state[keys.keyCode[k.action]] != 0) == wanted;
        }
        if (same) return true;
        // After kDisplayDeadline it gives up; the keys stay as they were sent.
        if (Clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testsupport
