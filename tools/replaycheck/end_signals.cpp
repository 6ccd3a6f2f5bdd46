#include "end_signals.h"

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

volatile sig_atomic_t g_EndSignal = 0;

sigset_t EndSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndSignals) sigaddset(&set, signal);
    return set;
}

// Only what is safe in a handler: the note, nothing more. The others are held off while it runs,
// so the first to come stays noted.
void NoteEndSignal(int signal) {
    if (g_EndSignal == 0) g_EndSignal = signal;
}

}  // namespace

void InstallEndSignalHandlers() {
    struct sigaction noting = {};
    noting.sa_handler = NoteEndSignal;
    noting.sa_mask = EndSignalSet();
    // Reads and writes interrupted by a signal go on: the run stops at its next look, not in the
    // middle of a file.
    noting.sa_flags = SA_RESTART;
    for (int signal : kEndSignals) {
        struct sigaction before = {};
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &noting, nullptr);
    }
}

int GetEndSignal() {
    return g_EndSignal;
}

void RaiseEndSignal() {
    const int signal = g_EndSignal;
    if (signal == 0) return;
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

cEndSignalsHeld::cEndSignalsHeld() {
    const sigset_t held = EndSignalSet();
    sigprocmask(SIG_BLOCK, &held, &m_Before);
}

cEndSignalsHeld::~cEndSignalsHeld() {
    sigprocmask(SIG_SETMASK, &m_Before, nullptr);
}
