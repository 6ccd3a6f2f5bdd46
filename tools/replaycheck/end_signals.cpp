#include "end_signals.h"

#include <atomic>
#include <cstring>

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Written by a handler on any thread, read by the main one: only a lock-free atomic is safe in a
// handler with threads about.
std::atomic<int> g_EndSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Only what is safe in a handler: the note, nothing more. The first one noted stays.
void NoteEndSignal(int signal) {
    int none = 0;
    g_EndSignal.compare_exchange_strong(none, signal);
}

}  // namespace

void InstallEndSignalHandlers() {
    struct sigaction noting = {};
    noting.sa_handler = NoteEndSignal;
    sigemptyset(&noting.sa_mask);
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
    return g_EndSignal.load();
}

std::string EndSignalBeforeRename() {
    const int signal = GetEndSignal();
    if (signal == 0) return {};
    return std::string("stopped by a signal (") + strsignal(signal) + ")";
}

void RaiseEndSignal() {
    const int signal = GetEndSignal();
    if (signal == 0) return;
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}
